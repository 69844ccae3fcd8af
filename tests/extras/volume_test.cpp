// Volume steps, mute and the gain they give.
#include <gtest/gtest.h>

#include "extras/volume.h"

namespace {

using extras::Volume;

// A Volume is a level from 0 to 10 with a separate mute flag, and VolumeGain turns the two into a
// factor for the sound. Stepping past either end leaves the level where it is.
TEST(Volume, StepsInTenthsBetweenSilenceAndFull) {
    Volume volume;
    EXPECT_EQ(volume.level, 10);
    extras::StepVolume(volume, +1);
    EXPECT_EQ(volume.level, 10);
    for (int expected = 9; expected >= 0; --expected) {
        extras::StepVolume(volume, -1);
        EXPECT_EQ(volume.level, expected);
    }
    extras::StepVolume(volume, -1);
    EXPECT_EQ(volume.level, 0);
    extras::StepVolume(volume, +1);
    EXPECT_EQ(volume.level, 1);
}

TEST(Volume, MuteSilencesAndAStepUnmutes) {
    Volume volume{7, false};
    extras::ToggleMute(volume);
    EXPECT_TRUE(volume.muted);
    EXPECT_EQ(extras::VolumeGain(volume), 0.0f);
    EXPECT_EQ(volume.level, 7) << "the level is kept while muted";
    extras::ToggleMute(volume);
    EXPECT_FALSE(volume.muted);
    // Muted again on purpose, so that the step below starts from silence: it counts from the kept
    // 7, giving 6.
    extras::ToggleMute(volume);
    extras::StepVolume(volume, -1);
    EXPECT_FALSE(volume.muted);
    EXPECT_EQ(volume.level, 6);
}

TEST(Volume, FullVolumeLeavesTheSoundAsItIsAndEachStepLowersIt) {
    EXPECT_EQ(extras::VolumeGain(Volume{10, false}), 1.0f);
    EXPECT_EQ(extras::VolumeGain(Volume{0, false}), 0.0f);
    // The gain is not linear: half the level gives a quarter, as (5/10) squared does.
    EXPECT_NEAR(extras::VolumeGain(Volume{5, false}), 0.25f, 1e-6f);
    for (int level = 1; level <= 10; ++level)
        EXPECT_GT(extras::VolumeGain(Volume{level, false}), extras::VolumeGain(Volume{level - 1, false}));
}

}  // namespace
