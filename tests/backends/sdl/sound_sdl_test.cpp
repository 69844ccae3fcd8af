// The SDL back end's sound primitives: loading, the device opened on SDL's silent dummy driver playing an
// effect to its end, and the newest effect taking the oldest play's place when every channel is busy, heard
// in what the audio callback gives the device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"
#include "platform/effect_mixer.h"
#include "platform/players.h"
#include "tests/support/game_assets.h"

namespace {

void SaveBytes(const char* path, const std::string& bytes) {
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// A mono 16-bit wave at 44.1 kHz holding one value for frames frames: what the mix gives for it is that
// value, so sums of such effects can be read off the output exactly.
std::string LevelWave(uint32_t frames, int16_t level) {
    auto word = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "RIFF";
    word(s, 36 + frames * 2, 4);
    s += "WAVEfmt ";
    word(s, 16, 4);
    word(s, 1, 2);  // PCM
    word(s, 1, 2);  // mono
    word(s, 44100, 4);
    word(s, 88200, 4);
    word(s, 2, 2);
    word(s, 16, 2);
    s += "data";
    word(s, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        word(s, static_cast<uint16_t>(level), 2);
    return s;
}

TEST(SoundSdl, MissingOrForeignFilesGiveNoSound) {
    backend::Loader* loader = backend::CreateLoader();
    EXPECT_EQ(backend::LoadSound(loader, "no such file.wav"), nullptr);
    FILE* text = std::fopen("text.wav", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("RIFF but not really a wave file\n", text);
    std::fclose(text);
    EXPECT_EQ(backend::LoadSound(loader, "text.wav"), nullptr);
    backend::ReleaseLoader(loader);
}

// The device's own thread calls the mix: a short effect started on it ends by itself.
TEST(SoundSdl, AnEffectPlaysToItsEndOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(backend::StartSoundSystem());
    backend::Performance* performance = backend::CreatePerformance();
    ASSERT_TRUE(backend::InitAudio(performance)) << SDL_GetError();
    backend::Loader* loader = backend::CreateLoader();
    SaveBytes("short.wav", WaveBytes(4410, 8000, 50));  // 0.2 s
    backend::Sound* sound = backend::LoadSound(loader, "short.wav");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(backend::StartSound(performance, sound));
    EXPECT_EQ(backend::SoundsPlaying(), 1u);
    // Waits for the device, however slowly the machine runs it.
    for (int i = 0; i < 6000 && backend::SoundsPlaying() != 0; ++i)
        SDL_Delay(5);
    EXPECT_EQ(backend::SoundsPlaying(), 0u);
    backend::ReleaseSound(sound);
    backend::ReleaseLoader(loader);
    backend::CloseDownPerformance(performance);
    backend::ReleasePerformance(performance);
    backend::StopSoundSystem();
    // Closed, an effect is refused: the game's fatal path, not a silent success.
    backend::Sound* late = backend::LoadSound(backend::CreateLoader(), "short.wav");
    EXPECT_FALSE(backend::StartSound(performance, late));
    backend::ReleaseSound(late);
}

// Every channel holds a play of its own, each at a level of its own; each new effect then takes the place
// of the oldest one still sounding, and only that one: the others sound on, as the output's sum shows.
TEST(SoundSdl, TheNewestEffectCutsTheOldestPlayWhenEveryChannelIsBusy) {
    backend::SetMasterGain(1.0f);  // before the mix opens: no slide from another test's volume
    backend::Performance* performance = backend::OpenMixWithoutDevice();
    backend::Loader* loader = backend::CreateLoader();
    constexpr size_t kChannels = mixing::EffectMixer::kChannels;
    std::vector<backend::Sound*> plays;  // plays[i]: the i-th effect started, at level 20 (i + 1)
    int32_t sum = 0;
    for (size_t i = 0; i < kChannels + 2; ++i) {
        const auto level = static_cast<int16_t>(20 * (i + 1));
        const std::string name = "level" + std::to_string(i) + ".wav";
        SaveBytes(name.c_str(), LevelWave(44100, level));
        plays.push_back(backend::LoadSound(loader, name.c_str()));
        ASSERT_NE(plays.back(), nullptr);
        if (i < kChannels) {
            ASSERT_TRUE(backend::StartSound(performance, plays.back()));
            sum += level;
        }
    }
    ASSERT_EQ(backend::SoundsPlaying(), kChannels);
    ASSERT_LT(sum, 29000) << "below the limiter: the sum comes out as it is";
    std::vector<int16_t> out(2 * 1024);
    auto take = [&] {
        // The limiter's delay first, then a frame of the sum.
        backend::FeedAudioDevice(nullptr, reinterpret_cast<Uint8*>(out.data()), 1024 * 4);
        return static_cast<int32_t>(out[2 * 1023]);
    };
    EXPECT_EQ(take(), sum);
    // Two more effects: the first cuts play 0, the second play 1.
    for (size_t extra = 0; extra < 2; ++extra) {
        SCOPED_TRACE(::testing::Message() << "extra effect " << extra);
        ASSERT_TRUE(backend::StartSound(performance, plays[kChannels + extra]));
        EXPECT_EQ(backend::SoundsPlaying(), kChannels);
        sum += static_cast<int32_t>(20 * (kChannels + extra + 1)) - static_cast<int32_t>(20 * (extra + 1));
        EXPECT_EQ(take(), sum);
    }
    backend::StopAllSounds(performance);
    EXPECT_EQ(backend::SoundsPlaying(), 0u);
    for (backend::Sound* sound : plays)
        backend::ReleaseSound(sound);
    backend::ReleaseLoader(loader);
    backend::CloseDownPerformance(performance);
}

}  // namespace
