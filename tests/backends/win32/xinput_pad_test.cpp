// An XInput pad as the game's keys: the d-pad and the left stick (y upward in XInput) move and drop the
// disc, A is Space, and nothing on the pad, Start and Back included, stands for Escape.
#include <gtest/gtest.h>

#include <cstring>

#include "backends/win32/xinput_pad.h"
#include "modern/game_keys.h"
#include "platform/dik_codes.h"

namespace {

// XInput's bits for the buttons the game does not use.
constexpr uint16_t kDpadUp = 0x0001;
constexpr uint16_t kBack = 0x0020;
constexpr uint16_t kB = 0x2000;
constexpr uint16_t kX = 0x4000;
constexpr uint16_t kY = 0x8000;

struct Keys {
    bool space, escape, left, right, down;
};

Keys KeysOf(uint16_t buttons, int16_t x, int16_t y) {
    uint8_t state[256];
    std::memset(state, 0, sizeof state);
    modern::MergePad(win32::PadFromXInput(buttons, x, y), state);
    const auto down = [&](uint8_t code) { return (state[code] & 0x80) != 0; };
    return {down(DIK_SPACE), down(DIK_ESCAPE), down(DIK_LEFT), down(DIK_RIGHT), down(DIK_DOWN)};
}

// Every button and axis of the pad state is filled: Up and B too, which the help and the options read.
TEST(XInputPad, EveryButtonOfThePadStateIsFilled) {
    struct Case {
        uint16_t buttons;
        bool PadState::*button;
    };
    const Case cases[] = {
        {win32::kXInputDpadLeft, &PadState::left}, {win32::kXInputDpadRight, &PadState::right},
        {win32::kXInputDpadDown, &PadState::down}, {kDpadUp, &PadState::up},
        {win32::kXInputA, &PadState::south},       {kB, &PadState::east},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        const PadState pad = win32::PadFromXInput(c.buttons, 0, 0);
        for (const Case& other : cases)
            EXPECT_EQ(pad.*(other.button), other.button == c.button) << other.buttons;
    }
    EXPECT_EQ(win32::PadFromXInput(0, 1234, -4321).stickX, 1234);
    EXPECT_EQ(win32::PadFromXInput(0, 1234, -4321).stickY, 4321);
}

TEST(XInputPad, ButtonsAndStickAreTheGamesKeys) {
    struct Case {
        uint16_t buttons;
        int16_t x, y;
        Keys expected;
    };
    const Case cases[] = {
        {0, 0, 0, {false, false, false, false, false}},
        {win32::kXInputA, 0, 0, {true, false, false, false, false}},
        {win32::kXInputDpadLeft, 0, 0, {false, false, true, false, false}},
        {win32::kXInputDpadRight, 0, 0, {false, false, false, true, false}},
        {win32::kXInputDpadDown, 0, 0, {false, false, false, false, true}},
        {0, -32768, 0, {false, false, true, false, false}},
        {0, 32767, 0, {false, false, false, true, false}},
        {0, 0, -32768, {false, false, false, false, true}},     // the stick pushed down
        {0, 0, 32767, {false, false, false, false, false}},     // pushed up: nothing
        {0, 8000, -8000, {false, false, false, false, false}},  // within the dead zone
        {static_cast<uint16_t>(win32::kXInputStart | kBack | kB | kX | kY | kDpadUp),
         0,
         0,
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const Keys keys = KeysOf(c.buttons, c.x, c.y);
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", stick " << c.x << "," << c.y);
        EXPECT_EQ(keys.space, c.expected.space);
        EXPECT_EQ(keys.escape, c.expected.escape);
        EXPECT_EQ(keys.left, c.expected.left);
        EXPECT_EQ(keys.right, c.expected.right);
        EXPECT_EQ(keys.down, c.expected.down);
    }
}

TEST(XInputPad, TheStickIsTurnedToPointDown) {
    EXPECT_EQ(win32::PadFromXInput(0, 0, -32768).stickY, 32767);
    EXPECT_EQ(win32::PadFromXInput(0, 0, 32767).stickY, -32767);
    EXPECT_EQ(win32::PadFromXInput(0, 1234, 100).stickX, 1234);
    EXPECT_EQ(win32::PadFromXInput(0, 0, 100).stickY, -100);
}

}  // namespace
