// Mixing without clipping, on SDL's disk audio device: the game's own effects, one alone, the same one
// started twice at once, all eight at once, and the more sounds over them. Nothing reaches full scale, and
// one effect alone is heard at its own level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "game/game_files.h"
#include "modern/players.h"
#include "platform/backend.h"
#include "platform/limiter.h"

namespace {

// The game's eight effects from its own list, then the more sounds the player may turn on: paths below
// assets/.
std::vector<std::string> EffectFiles() {
    std::vector<std::string> files;
    for (const char* name : kSoundFiles)
        files.push_back(RelativePath(name));
    for (const char* more : {"landing", "capture1", "capture2", "capture3", "capture4", "capture5",
                             "capture6", "newgame", "gameover"})
        files.push_back(std::string("Ton/") + more + ".wav");
    return files;
}
const std::vector<std::string> kEffects = EffectFiles();

// An effect's samples as the mix adds them in: stereo, scaled to full scale 1 (the game's effects are all at
// the mix's rate).
std::vector<float> Samples(const backend::Sound* sound) {
    const DecodedSound& wave = sound->loaded.wave;
    EXPECT_EQ(wave.rate, 44100u);
    std::vector<float> samples;
    const size_t frames = wave.samples.size() / wave.channels;
    for (size_t i = 0; i < frames; ++i)
        for (size_t side = 0; side < 2; ++side)
            samples.push_back(
                static_cast<float>(wave.samples[i * wave.channels + (wave.channels == 2 ? side : 0)]) /
                32768.0f);
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::fmax(peak, std::fabs(s));
    return peak;
}

// What the sound device was given: the disk driver's file of 16-bit samples, scaled to full scale 1.
std::vector<float> ReadDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<int16_t> pcm(static_cast<size_t>(in.tellg()) / sizeof(int16_t));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
    std::vector<float> samples;
    for (const int16_t s : pcm)
        samples.push_back(static_cast<float>(s) / 32768.0f);
    return samples;
}

class Mixing : public ::testing::Test {
protected:
    // One session of the sound system writing to its own file; plays(effects) starts each listed effect in
    // the same moment, and the session lasts until they have all ended.
    std::vector<float> Record(const std::string& name, const std::vector<int>& plays) {
        const std::string path = name + ".raw";
        std::remove(path.c_str());
        modern::UsePlayerSettings({});  // full volume: other tests of this program press M and -
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        EXPECT_TRUE(backend::StartSoundSystem());
        backend::Performance* performance = backend::CreatePerformance();
        EXPECT_TRUE(backend::InitAudio(performance)) << SDL_GetError();
        backend::Loader* loader = backend::CreateLoader();
        std::vector<backend::Sound*> sounds;
        for (const std::string& effect : kEffects) {
            const std::string file = std::string(KARVUN_ASSETS_DIR) + "/" + effect;
            sounds.push_back(backend::LoadSound(loader, file.c_str()));
            EXPECT_NE(sounds.back(), nullptr) << file;
        }
        chunks.clear();
        for (backend::Sound* sound : sounds)
            chunks.push_back(sound != nullptr ? Samples(sound) : std::vector<float>{});
        SDL_Delay(100);
        // One after the other, as a frame of the game plays them.
        for (const int effect : plays)
            EXPECT_TRUE(backend::StartSound(performance, sounds[static_cast<size_t>(effect)]));
        while (backend::SoundsPlaying() != 0)
            SDL_Delay(20);
        SDL_Delay(150);  // the limiter's look-ahead and the device's buffer
        backend::StopAllSounds(performance);
        for (backend::Sound* sound : sounds)
            backend::ReleaseSound(sound);
        backend::ReleaseLoader(loader);
        backend::CloseDownPerformance(performance);
        backend::ReleasePerformance(performance);
        backend::StopSoundSystem();
        return ReadDisk(path);
    }
    // The plain sum of the effects started together, as a mix without headroom would have it.
    float PlainSumPeak(const std::vector<int>& plays) {
        std::vector<float> sum;
        for (const int effect : plays) {
            const std::vector<float>& samples = chunks[static_cast<size_t>(effect)];
            if (sum.size() < samples.size()) sum.resize(samples.size(), 0.0f);
            for (size_t i = 0; i < samples.size(); ++i)
                sum[i] += samples[i];
        }
        return Peak(sum);
    }
    std::vector<std::vector<float>> chunks;
};

TEST_F(Mixing, OneEffectAloneKeepsItsLevel) {
    for (const int effect : {3, 6}) {
        SCOPED_TRACE(kEffects[effect]);
        const std::vector<float> out = Record("alone_" + std::to_string(effect), {effect});
        const float own = Peak(chunks[static_cast<size_t>(effect)]);
        ASSERT_GT(own, 0.1f);
        // Below the limit an effect passes untouched: the loudest sample comes out as it went in.
        EXPECT_NEAR(Peak(out), std::fmin(own, mixing::kLimit), 1e-4f);
        double in = 0.0, got = 0.0;
        for (const float s : chunks[static_cast<size_t>(effect)])
            in += static_cast<double>(s) * s;
        for (const float s : out)
            got += static_cast<double>(s) * s;
        EXPECT_NEAR(10.0 * std::log10(got / in), 0.0, 0.1) << "the effect's energy in decibels";
    }
}

TEST_F(Mixing, TheSameEffectTwiceInOneFrameStaysBelowFullScale) {
    const std::vector<float> out = Record("twice", {3, 3});
    const float plain = PlainSumPeak({3, 3});
    ASSERT_GT(plain, 1.0f) << "the two copies would not have clipped without the limiter";
    std::printf("the same effect twice: plain sum %.3f, mixed %.3f\n", plain, Peak(out));
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_LE(Peak(out), mixing::kLimit);
    EXPECT_GT(Peak(out), 0.8f) << "limited, not made quieter altogether";
}

TEST_F(Mixing, AllEightAtOnceStayBelowFullScale) {
    const std::vector<float> out = Record("eight", {0, 1, 2, 3, 4, 5, 6, 7});
    const float plain = PlainSumPeak({0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_GT(plain, 1.0f);
    size_t atFullScale = 0;
    for (const float s : out)
        atFullScale += std::fabs(s) >= 1.0f;
    std::printf("all eight: plain sum %.3f, mixed %.3f\n", plain, Peak(out));
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_LE(Peak(out), mixing::kLimit);
}

// The loudest moment the more sounds can make: a new game, a landing and the largest capture in one frame,
// over the game's own effects of a busy frame.
TEST_F(Mixing, TheMoreSoundsOverTheGamesOwnStayBelowFullScale) {
    const std::vector<int> plays = {15, 8, 14, 13, 0, 1, 3, 16};
    const std::vector<float> out = Record("more", plays);
    const float plain = PlainSumPeak(plays);
    ASSERT_GT(plain, 1.0f);
    size_t atFullScale = 0;
    for (const float s : out)
        atFullScale += std::fabs(s) >= 1.0f;
    std::printf("the more sounds with the game's: plain sum %.3f, mixed %.3f\n", plain, Peak(out));
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_LE(Peak(out), mixing::kLimit);
}

}  // namespace
