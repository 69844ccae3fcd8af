// The first window's size: the player's own when set, else the whole multiple of the picture the screen's
// DPI asks for, as far as the work area holds it.
#include <gtest/gtest.h>

#include "modern/window_choices.h"

namespace {

TEST(FirstWindowSize, TheDpiAsksForWholeMultiplesThatTheRoomHolds) {
    struct Case {
        int32_t dpi;
        modern::WindowSize room;
        modern::WindowSize expected;
    };
    const Case cases[] = {
        {96, {1920, 1040}, {640, 480}},     // 100 %
        {120, {1920, 1040}, {640, 480}},    // 125 %: no whole multiple above once
        {144, {2560, 1400}, {640, 480}},    // 150 %
        {192, {3840, 2100}, {1280, 960}},   // 200 %
        {192, {1280, 960}, {1280, 960}},    // exactly the room
        {192, {1279, 2000}, {640, 480}},    // a pixel too narrow
        {192, {2000, 959}, {640, 480}},     // a pixel too low
        {288, {3840, 2100}, {1920, 1440}},  // 300 %
        {288, {2560, 1400}, {1280, 960}},   // 300 %, but only twice fits
        {384, {3840, 2100}, {2560, 1920}},  // 400 %
        {0, {100, 100}, {640, 480}},        // no answer from the system, and a tiny room: once
    };
    for (const Case& c : cases)
        EXPECT_EQ(modern::FirstWindowSize({}, c.dpi, c.room), c.expected) << c.dpi << " dpi";
}

TEST(FirstWindowSize, ThePlayersOwnSizeStands) {
    modern::WindowChoices choices;
    choices.width = 800;
    choices.height = 500;
    EXPECT_EQ(modern::FirstWindowSize(choices, 192, {3840, 2100}), (modern::WindowSize{800, 500}));
    choices.width = 640;  // the height alone differs
    EXPECT_EQ(modern::FirstWindowSize(choices, 96, {3840, 2100}), (modern::WindowSize{640, 500}));
}

// The player's own size, as far as the screen's room holds it: a window never larger than the room (its
// picture grows with it), never smaller than the least size; without a room to go by, the size stands.
TEST(FirstWindowSize, ThePlayersSizeFitsTheRoom) {
    struct Case {
        modern::WindowSize chosen;
        modern::WindowSize room;
        modern::WindowSize expected;
    };
    const Case cases[] = {
        {{16384, 16384}, {1024, 768}, {1024, 768}},  // the settings' largest on a small screen
        {{16384, 600}, {1024, 768}, {1024, 600}},    // one side past the room
        {{800, 600}, {800, 600}, {800, 600}},        // exactly the room
        {{800, 600}, {200, 100}, {320, 240}},        // a room under the least size: the least size
        {{16384, 16384}, {0, 0}, {16384, 16384}},    // no room known
    };
    for (const Case& c : cases) {
        modern::WindowChoices choices;
        choices.width = c.chosen.width;
        choices.height = c.chosen.height;
        EXPECT_EQ(modern::FirstWindowSize(choices, 96, c.room), c.expected)
            << c.chosen.width << " x " << c.chosen.height << " in " << c.room.width << " x " << c.room.height;
    }
}

// What is kept for the settings is what they take at the next start: a window resized past the largest side
// keeps the largest.
TEST(KeptWindowChoices, SidesTheSettingsTake) {
    modern::WindowChoices resized;
    resized.width = 32767;
    resized.height = 32767;
    const modern::WindowChoices kept = modern::KeptWindowChoices(resized);
    EXPECT_EQ(kept.width, modern::kMaxWindowSide);
    EXPECT_EQ(kept.height, modern::kMaxWindowSide);
    resized.width = 800;
    resized.height = 100;
    EXPECT_EQ(modern::KeptWindowChoices(resized).width, 800);
    EXPECT_EQ(modern::KeptWindowChoices(resized).height, modern::kMinWindowHeight);
}

}  // namespace
