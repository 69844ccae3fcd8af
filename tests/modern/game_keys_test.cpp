// Extra keys standing for the game's keys, and a gamepad's presses merged into the key state as keys.
#include "modern/game_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace modern;

namespace {

constexpr uint8_t kA = 30, kD = 32, kS = 31, kQ = 16;

std::vector<int> Held(const uint8_t state[256]) {
    std::vector<int> held;
    for (int code = 0; code < 256; ++code)
        if (state[code] != 0) held.push_back(code);
    return held;
}

std::vector<int> AfterExtraKeys(const ExtraKeyTable& extra, std::vector<uint8_t> down) {
    uint8_t state[256] = {};
    for (uint8_t code : down)
        state[code] = 0x80;
    ApplyExtraKeys(extra, state);
    return Held(state);
}

TEST(ExtraKeys, AnExtraKeyDownHoldsItsGameKeyAndStaysDownItself) {
    ExtraKeyTable extra{};
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Left, kA));
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Right, kD));
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Down, kS));
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Escape, kQ));
    struct Case {
        std::vector<uint8_t> down;
        std::vector<int> held;
    };
    const Case cases[] = {
        {{}, {}},
        {{kA}, {kA, DIK_LEFT}},
        {{kD, kS}, {kS, kD, DIK_RIGHT, DIK_DOWN}},
        {{kQ}, {DIK_ESCAPE, kQ}},
        {{DIK_LEFT}, {DIK_LEFT}},  // the game's own key still counts alone
        {{kA, DIK_LEFT}, {kA, DIK_LEFT}},
        {{DIK_SPACE, 44}, {44, DIK_SPACE}},  // Z has no game key here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first key down " << (c.down.empty() ? -1 : int{c.down[0]}));
        EXPECT_EQ(AfterExtraKeys(extra, c.down), c.held);
    }
}

TEST(ExtraKeys, AGameKeyNamedAsAnothersExtraStandsOnlyForWhatIsPressed) {
    // Down as an extra Space, Space as an extra Down: each stands for the other, never for itself twice over.
    ExtraKeyTable extra{};
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Space, DIK_DOWN));
    ASSERT_TRUE(AddExtraKey(extra, GameKey::Down, DIK_SPACE));
    EXPECT_EQ(AfterExtraKeys(extra, {DIK_DOWN}), (std::vector<int>{DIK_SPACE, DIK_DOWN}));
    ExtraKeyTable chain{};
    ASSERT_TRUE(AddExtraKey(chain, GameKey::Left, kA));
    ASSERT_TRUE(AddExtraKey(chain, GameKey::Right, DIK_LEFT));
    // A holds Left; Left held only because of A does not go on to hold Right.
    EXPECT_EQ(AfterExtraKeys(chain, {kA}), (std::vector<int>{kA, DIK_LEFT}));
}

TEST(ExtraKeys, AddRefusesNoKeyAndAFullListButTakesARepeatOnce) {
    ExtraKeyTable extra{};
    EXPECT_FALSE(AddExtraKey(extra, GameKey::Left, 0));
    for (int32_t i = 0; i < static_cast<int32_t>(kMaxExtraKeys); ++i)
        EXPECT_TRUE(AddExtraKey(extra, GameKey::Left, static_cast<uint8_t>(60 + i)));
    EXPECT_TRUE(AddExtraKey(extra, GameKey::Left, 60));  // already there
    EXPECT_FALSE(AddExtraKey(extra, GameKey::Left, 100));
    EXPECT_TRUE(AddExtraKey(extra, GameKey::Right, 100));  // each game key has its own room
    EXPECT_EQ(AfterExtraKeys(extra, {100}), (std::vector<int>{100, DIK_RIGHT}));
}

TEST(Gamepad, DpadStickAndSouthButtonGiveTheGameKeys) {
    struct Case {
        PadState pad;
        std::vector<int> held;
    };
    const auto pad = [](bool l, bool r, bool d, bool s, int16_t x, int16_t y) {
        PadState p;
        p.left = l;
        p.right = r;
        p.down = d;
        p.south = s;
        p.stickX = x;
        p.stickY = y;
        return p;
    };
    const Case cases[] = {
        {pad(false, false, false, false, 0, 0), {}},
        {pad(true, false, false, false, 0, 0), {DIK_LEFT}},
        {pad(false, true, false, false, 0, 0), {DIK_RIGHT}},
        {pad(false, false, true, false, 0, 0), {DIK_DOWN}},
        {pad(false, false, false, true, 0, 0), {DIK_SPACE}},
        {pad(true, false, true, true, 0, 0), {DIK_SPACE, DIK_LEFT, DIK_DOWN}},
        // The stick counts from half its travel on; drift below that is nothing.
        {pad(false, false, false, false, -16383, 16383), {}},
        {pad(false, false, false, false, -16384, 0), {DIK_LEFT}},
        {pad(false, false, false, false, 16384, 0), {DIK_RIGHT}},
        {pad(false, false, false, false, -32768, 32767), {DIK_LEFT, DIK_DOWN}},
        {pad(false, false, false, false, 0, 16384), {DIK_DOWN}},
        {pad(false, false, false, false, 0, -32768), {}},  // up does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.pad.stickX << "," << c.pad.stickY);
        uint8_t state[256] = {};
        MergePad(c.pad, state);
        EXPECT_EQ(Held(state), c.held);
        for (int code : Held(state))
            EXPECT_EQ(state[code], 0x80);
    }
}

TEST(Gamepad, MergingAddsToTheKeyboardAndNeverReleasesOrQuits) {
    uint8_t state[256];
    std::memset(state, 0, sizeof state);
    state[DIK_LEFT] = 0x80;
    state[DIK_ESCAPE] = 0x80;
    PadState idle;
    MergePad(idle, state);
    EXPECT_EQ(Held(state), (std::vector<int>{DIK_ESCAPE, DIK_LEFT}));
    // Every combination of presses: only Space, Left, Right and Down ever appear.
    for (int bits = 0; bits < 16; ++bits) {
        uint8_t fresh[256] = {};
        PadState p;
        p.left = (bits & 1) != 0;
        p.right = (bits & 2) != 0;
        p.down = (bits & 4) != 0;
        p.south = (bits & 8) != 0;
        p.stickX = -32768;
        p.stickY = 32767;
        MergePad(p, fresh);
        for (int code : Held(fresh))
            EXPECT_TRUE(code == DIK_SPACE || code == DIK_LEFT || code == DIK_RIGHT || code == DIK_DOWN)
                << code;
        EXPECT_EQ(fresh[DIK_ESCAPE], 0);
    }
}

}  // namespace
