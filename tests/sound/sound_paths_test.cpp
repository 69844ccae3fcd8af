// The mix through SDL's audio callback against the shared mixer alone: the same samples within one step of
// 16 bits, for a mix that is worth comparing (the limiter at work, silence while held).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>

#include "backends/sdl/players_sdl.h"
#include "platform/limiter.h"
#include "tests/sound/backend_target.h"

namespace {

void FeedSdl(int16_t* out, size_t frames) {
    backend::FeedAudioDevice(nullptr, reinterpret_cast<Uint8*>(out), static_cast<int>(frames * 4));
}

// The device's sizes: SDL's callback as the game opens it, one frame, and an odd size between.
TEST(MixPaths, SdlCallbackGivesTheSharedMixAtEveryBlockSize) {
    std::string error;
    mixtest::ReferenceTarget reference;
    const std::vector<int16_t> expected = mixtest::RenderScenario(reference, KARVUN_ASSETS_DIR, error);
    ASSERT_EQ(expected.size(), 2 * mixtest::kFrames) << error;
    const mixtest::MixShape shape = mixtest::ShapeOf(expected);
    // The loudest moments reach the limiter, which holds them at about -1 dB; a pause is silence.
    EXPECT_GE(shape.peak, static_cast<int32_t>(0.85f * mixing::kLimit * 32768.0f));
    EXPECT_LE(shape.peak, static_cast<int32_t>(mixing::kLimit * 32768.0f) + 1);
    EXPECT_EQ(shape.heldPeak, 0);
    EXPECT_GT(shape.sounding, 0.3);
    for (const size_t block : {size_t{1024}, size_t{1}, size_t{333}}) {
        SCOPED_TRACE(::testing::Message() << "blocks of " << block << " frames");
        std::vector<int16_t> got;
        {
            mixtest::BackendTarget sdl(backend::OpenMixWithoutDevice, FeedSdl, block);
            got = mixtest::RenderScenario(sdl, KARVUN_ASSETS_DIR, error);
        }
        const mixtest::Difference difference = mixtest::Compare(got, expected);
        std::printf("SDL's callback in blocks of %zu: largest difference %d, %zu samples differ\n", block,
                    difference.largest, difference.differing);
        EXPECT_LE(difference.largest, 1);
    }
}

// Closed, the device's side plays silence and effects are refused, whatever was sounding.
TEST(MixPaths, AClosedMixIsSilent) {
    std::vector<int16_t> out(2048, 7);
    {
        mixtest::BackendTarget sdl(backend::OpenMixWithoutDevice, FeedSdl, 1024);
        ASSERT_TRUE(sdl.Load(std::string(KARVUN_ASSETS_DIR) + "/Ton/dora_b.wav"));
        sdl.Play(0);
        sdl.Take(out.data(), 1024);
        EXPECT_NE(mixtest::ShapeOf(out).peak, 0);
        EXPECT_EQ(backend::SoundsPlaying(), 1u);
    }
    EXPECT_EQ(backend::SoundsPlaying(), 0u);
    FeedSdl(out.data(), 1024);
    EXPECT_EQ(mixtest::ShapeOf(out).peak, 0);
}

}  // namespace
