// The SDL_mixer sound primitives on SDL's silent dummy device: loading, and playing when every channel is
// busy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"
#include "tests/support/game_assets.h"

namespace {

// A mono 16-bit wave file of a square tone, long enough to outlast the test.
void SaveWave(const char* path, int seconds) {
    const std::string bytes = WaveBytes(22050 * static_cast<uint32_t>(seconds), 8000, 50);
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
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
