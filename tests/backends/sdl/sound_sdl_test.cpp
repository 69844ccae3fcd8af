// The SDL_mixer sound primitives on SDL's silent dummy device: loading, and playing when every channel is
// busy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"

namespace {

// A mono 16-bit wave file of a square tone, long enough to outlast the test.
void SaveWave(const char* path, int seconds) {
    const uint32_t rate = 22050;
    std::vector<int16_t> samples(rate * static_cast<uint32_t>(seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 50) % 2 == 0 ? 8000 : -8000;
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
    std::fwrite("RIFF", 1, 4, file);
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(data);
    std::fwrite(samples.data(), 2, samples.size(), file);
    std::fclose(file);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(backend::StartSoundSystem());
        performance = backend::CreatePerformance();
        ASSERT_NE(performance, nullptr);
        ASSERT_TRUE(backend::InitAudio(performance)) << Mix_GetError();
        loader = backend::CreateLoader();
        ASSERT_NE(loader, nullptr);
    }
    void TearDown() override {
        backend::ReleaseLoader(loader);
        backend::CloseDownPerformance(performance);
        backend::ReleasePerformance(performance);
        backend::StopSoundSystem();
    }
    backend::Performance* performance = nullptr;
    backend::Loader* loader = nullptr;
};

TEST_F(Sound, MissingOrForeignFilesGiveNoSound) {
    EXPECT_EQ(backend::LoadSound(loader, "no such file.wav"), nullptr);
    FILE* text = std::fopen("text.wav", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("RIFF but not really a wave file\n", text);
    std::fclose(text);
    EXPECT_EQ(backend::LoadSound(loader, "text.wav"), nullptr);
}

// Every channel holds a play of its own, started one after another; each new effect then takes the place of
// the oldest one still sounding, and only that one: the others sound on.
TEST_F(Sound, TheNewestEffectCutsTheOldestPlayWhenEveryChannelIsBusy) {
    SaveWave("long.wav", 5);
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_GE(channels, 8);
    std::vector<backend::Sound*> plays;  // plays[i]: the i-th effect started, each its own chunk
    for (int i = 0; i < channels + 2; ++i) {
        plays.push_back(backend::LoadSound(loader, "long.wav"));
        ASSERT_NE(plays.back(), nullptr);
    }
    auto playing = [&](const backend::Sound* sound) {
        for (int channel = 0; channel < channels; ++channel)
            if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == sound->chunk) return true;
        return false;
    };
    for (int i = 0; i < channels; ++i) {
        ASSERT_TRUE(backend::StartSound(performance, plays[static_cast<size_t>(i)])) << "play " << i;
        SDL_Delay(3);  // the mixer tells the ages of plays apart by their starting millisecond
    }
    ASSERT_EQ(Mix_Playing(-1), channels);

    // Two more effects: the first cuts play 0, the second play 1.
    for (int extra = 0; extra < 2; ++extra) {
        SCOPED_TRACE(::testing::Message() << "extra effect " << extra);
        ASSERT_TRUE(backend::StartSound(performance, plays[static_cast<size_t>(channels + extra)]));
        EXPECT_EQ(Mix_Playing(-1), channels);
        for (int i = 0; i <= channels + extra; ++i) {
            const bool cut = i <= extra;
            EXPECT_EQ(playing(plays[static_cast<size_t>(i)]), !cut) << "play " << i;
        }
        SDL_Delay(3);
    }
    backend::StopAllSounds(performance);
    EXPECT_EQ(Mix_Playing(-1), 0);
    for (backend::Sound* sound : plays)
        backend::ReleaseSound(sound);
}

}  // namespace
