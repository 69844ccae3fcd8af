// Volume steps, mute and the gain they give.
#include <gtest/gtest.h>

#include "modern/volume.h"

namespace {

using modern::Volume;

// A default Volume starts at level 10, the top. The steps past both ends check that the level
// stays at 10 or 0, and the final step up from 0 gives 1, so presses past the end are not stored
// up.
TEST(Volume, StepsInTenthsBetweenSilenceAndFull) {
    Volume volume;
    EXPECT_EQ(volume.level, 10);
    modern::StepVolume(volume, +1);
    EXPECT_EQ(volume.level, 10);
    for (int expected = 9; expected >= 0; --expected) {
        modern::StepVolume(volume, -1);
        EXPECT_EQ(volume.level, expected);
    }
    modern::StepVolume(volume, -1);
    EXPECT_EQ(volume.level, 0);
    modern::StepVolume(volume, +1);
    EXPECT_EQ(volume.level, 1);
}

TEST(Volume, MuteSilencesAndAStepUnmutes) {
    Volume volume{7, false};
    modern::ToggleMute(volume);
    EXPECT_TRUE(volume.muted);
    EXPECT_EQ(modern::VolumeGain(volume), 0.0f);
    EXPECT_EQ(volume.level, 7) << "the level is kept while muted";
    modern::ToggleMute(volume);
    EXPECT_FALSE(volume.muted);
    // Muted again, so the step down starts from the muted state: one call both clears the mute and
    // moves the level from 7 to 6.
    modern::ToggleMute(volume);
    modern::StepVolume(volume, -1);
    EXPECT_FALSE(volume.muted);
    EXPECT_EQ(volume.level, 6);
}

TEST(Volume, FullVolumeLeavesTheSoundAsItIsAndEachStepLowersIt) {
    EXPECT_EQ(modern::VolumeGain(Volume{10, false}), 1.0f);
    EXPECT_EQ(modern::VolumeGain(Volume{0, false}), 0.0f);
    // Half the level gives 0.5 * 0.5 = 0.25, so the gain is not proportional to the level.
    EXPECT_NEAR(modern::VolumeGain(Volume{5, false}), 0.25f, 1e-6f);
    for (int level = 1; level <= 10; ++level)
        EXPECT_GT(modern::VolumeGain(Volume{level, false}), modern::VolumeGain(Volume{level - 1, false}));
}

}  // namespace
