// The players' features driven through the headless back end's players' primitives: pause and its picture,
// the volume keys and their overlay's time, and the frame's key snapshot with pads, extra keys and focus.
#include "modern/players.h"

#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "modern/frame_keys.h"
#include "platform/dik_codes.h"

namespace {

backend::Device* const kDevice = reinterpret_cast<backend::Device*>(0x1000);

class Players : public ::testing::Test {
protected:
    void SetUp() override {
        modern::UsePlayerChoices({}, {});
        headless::QueuePlayerKeysForTest(nullptr, 0);
        headless::AdvancePlayerClockForTest(10000);  // past any overlay of an earlier test
        modern::KeepClear(kDevice, 0xFF000000);
    }
    static headless::PlayerPrimitivesSeen Seen() { return headless::PlayerPrimitivesForTest(); }
};

TEST_F(Players, PauseHoldsTheGameUntilTheKeyComesAgainAndTheVolumeKeysStillWork) {
    const uint8_t whilePaused[] = {DIK_M, DIK_MINUS, DIK_PAUSE};  // mute, a step down (unmutes), resume
    headless::QueuePlayerKeysForTest(whilePaused, 3);
    const headless::PlayerPrimitivesSeen before = Seen();
    EXPECT_FALSE(modern::OnPlayerKey(DIK_P, false, false, false)) << "reported closed";
    const headless::PlayerPrimitivesSeen after = Seen();
    EXPECT_FALSE(modern::IsPaused());
    EXPECT_FALSE(after.soundsHeld) << "the sounds stayed held after the resume";
    // One paused picture before each of the three waits.
    EXPECT_EQ(after.playerPictures - before.playerPictures, 3);
    const modern::Volume volume = modern::PlayerVolume();
    EXPECT_EQ(volume.level, 9);
    EXPECT_FALSE(volume.muted);
    EXPECT_FLOAT_EQ(after.gain, modern::VolumeGain(volume));
}

TEST_F(Players, TheVolumeOverlayShowsForOneAndAHalfSecondsAfterAChange) {
    modern::DrawPlayerOverlay(kDevice);
    const int64_t quiet = Seen().filledRects;
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_EQ(Seen().filledRects, quiet) << "an overlay with no change of volume";
    modern::OnPlayerKey(DIK_EQUALS, false, false, false);
    const int64_t before = Seen().filledRects;
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_GT(Seen().filledRects, before) << "no overlay right after the change";
    headless::AdvancePlayerClockForTest(1499);
    const int64_t late = Seen().filledRects;
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_GT(Seen().filledRects, late) << "the overlay went before 1.5 s";
    headless::AdvancePlayerClockForTest(1);
    const int64_t gone = Seen().filledRects;
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_EQ(Seen().filledRects, gone) << "the overlay stayed past 1.5 s";
}

TEST_F(Players, FullscreenKeysAskTheWindow) {
    const int32_t before = Seen().fullscreenToggles;
    modern::OnPlayerKey(DIK_F11, false, false, false);
    modern::OnPlayerKey(DIK_RETURN, true, false, false);
    modern::OnPlayerKey(DIK_RETURN, false, false, false);  // Enter alone is no player's key
    EXPECT_EQ(Seen().fullscreenToggles - before, 2);
}

// A window resized past what the settings take is kept at the largest they take, so that the next start
// does not refuse it.
TEST_F(Players, AWindowResizedPastTheLargestSideIsKeptAtIt) {
    modern::WindowChoices resized;
    resized.width = 32767;
    resized.height = 32767;
    modern::NoteWindowChoices(resized);
    EXPECT_EQ(modern::PlayerWindowChoices().width, modern::kMaxWindowSide);
    EXPECT_EQ(modern::PlayerWindowChoices().height, modern::kMaxWindowSide);
}

TEST(FrameKeys, OneSnapshotPerFrameWithPadsExtraKeysAndTheFocusRule) {
    backend::Keyboard* keyboard = nullptr;  // the headless keyboard ignores its handle
    modern::ExtraKeyTable extra{};
    ASSERT_TRUE(modern::AddExtraKey(extra, modern::GameKey::Left, 30));  // A
    modern::UseInputSettings(false, extra);
    uint8_t state[256];
    struct Case {
        const char* what;
        uint8_t held;  // the keyboard's one key down, 0 for none
        bool focus;
        PadState pad;
        uint8_t expectDown;  // a code that must be down
        uint8_t expectUp;    // a code that must be up
    };
    PadState south;
    south.south = true;
    PadState stickRight;
    stickRight.stickX = modern::kStickThreshold;
    const Case cases[] = {
        {"an extra key, focused", 30, true, {}, DIK_LEFT, DIK_RIGHT},
        {"an extra key without the focus", 30, false, {}, 0, DIK_LEFT},
        {"the pad's south button is Space", 0, true, south, DIK_SPACE, DIK_ESCAPE},
        {"the pad counts without the focus", 0, false, stickRight, DIK_RIGHT, DIK_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::SetHeldKeysForTest(&c.held, c.held != 0 ? 1 : 0);
        headless::SetKeyboardFocusForTest(c.focus);
        headless::SetPadsForTest(&c.pad, 1);
        modern::EndFrame();
        ASSERT_TRUE(modern::ReadFrameKeys(keyboard, state));
        if (c.expectDown != 0) {
            EXPECT_EQ(state[c.expectDown], 0x80);
        }
        EXPECT_EQ(state[c.expectUp], 0);
        // Still the same frame: a change of the keyboard is not seen until the pump ends the frame.
        headless::SetHeldKeysForTest(nullptr, 0);
        headless::SetPadsForTest(nullptr, 0);
        ASSERT_TRUE(modern::ReadFrameKeys(keyboard, state));
        if (c.expectDown != 0) {
            EXPECT_EQ(state[c.expectDown], 0x80);
        }
        EXPECT_EQ(modern::FrameKeys()[c.expectUp], 0);
    }
    headless::SetKeyboardFocusForTest(true);
    modern::UseInputSettings(true, modern::ExtraKeyTable{});
}

}  // namespace
