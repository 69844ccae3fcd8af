// The players' features driven through the headless back end's players' primitives: pause and its picture,
// the volume keys and their overlay's time, and the frame's key snapshot with pads, extra keys and focus.
#include "modern/players.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/headless/headless.h"
#include "modern/frame_keys.h"
#include "modern/player_settings.h"
#include "modern/settings_file.h"
#include "platform/dik_codes.h"

namespace {

backend::Device* const kDevice = reinterpret_cast<backend::Device*>(0x1000);
const uint8_t kSpace = DIK_SPACE;
const uint8_t kPause = DIK_PAUSE;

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

// A settings file of a test's own, read as the game reads it at start-up.
class Screens : public Players {
protected:
    void SetUp() override {
        Players::SetUp();
        dir = std::filesystem::temp_directory_path() / ("karvun-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        path = (dir / "settings.ini").string();
    }
    void TearDown() override {
        modern::UseInputSettings(true, modern::ExtraKeyTable{});
        std::filesystem::remove_all(dir);
    }
    std::string File() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Presses key in the game's window with the keys queued for the waits that follow.
    static bool PressWith(uint8_t key, std::initializer_list<uint8_t> meanwhile) {
        const std::vector<uint8_t> keys(meanwhile);
        headless::QueuePlayerKeysForTest(keys.data(), static_cast<int32_t>(keys.size()));
        return modern::OnPlayerKey(key, false, false, false);
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(Screens, F1ShowsTheHelpUntilAKeyOtherThanThePageKeysAndTheGameWaitsMeanwhile) {
    const headless::PlayerPrimitivesSeen before = Seen();
    // Two pages on, one back, a volume step (which does not close it), then Q.
    EXPECT_FALSE(PressWith(DIK_F1, {DIK_RIGHT, DIK_RIGHT, DIK_LEFT, DIK_MINUS, DIK_Q}));
    const headless::PlayerPrimitivesSeen after = Seen();
    EXPECT_FALSE(modern::IsPaused());
    EXPECT_EQ(after.playerPictures - before.playerPictures, 5) << "one help picture before each wait";
    EXPECT_GT(after.filledRects - before.filledRects, 5 * 500) << "pages of text";
    EXPECT_EQ(modern::PlayerVolume().level, 9);
    EXPECT_FALSE(after.soundsHeld);
}

TEST_F(Screens, TheOptionsWriteEachChangeToTheSettingsFileAtOnce) {
    modern::StartPlayerSettings(path, true, nullptr);
    // Down to the landing preview, switch it on; F1 from there shows the help, whose Q closes everything.
    EXPECT_FALSE(
        PressWith(DIK_F2, {DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_RETURN, DIK_DOWN,
                           DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_RIGHT, DIK_ESCAPE}));
    EXPECT_FALSE(modern::IsPaused());
    const std::string file = File();
    EXPECT_NE(file.find("assist_landing_preview=on"), std::string::npos) << file;
    EXPECT_NE(file.find("more_sounds=on"), std::string::npos) << file;
    EXPECT_NE(file.find("assist_marked_disc=off"), std::string::npos) << file;
    EXPECT_EQ(file.find("assist_marked_disc=on"), std::string::npos) << file;
    EXPECT_TRUE(modern::CurrentSettings().assists.landingPreview);
    EXPECT_TRUE(modern::CurrentSettings().moreSounds);
    // Read again as at the next start.
    const modern::LoadedSettings again = modern::LoadSettingsFile(path, stderr);
    EXPECT_TRUE(again.settings.assists.landingPreview);
    EXPECT_TRUE(again.problems.empty());
}

TEST_F(Screens, AKeyBoundInTheOptionsIsAGameKeyAtOnceAndInTheFile) {
    modern::StartPlayerSettings(path, true, nullptr);
    // Up from the top wraps to the last line; four more reach the Left key's line.
    EXPECT_FALSE(PressWith(DIK_F2, {DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_RETURN, DIK_J, DIK_ESCAPE}));
    EXPECT_NE(File().find("extra_keys_left=J"), std::string::npos) << File();
    const uint8_t j = DIK_J;
    headless::SetHeldKeysForTest(&j, 1);
    modern::EndFrame();
    uint8_t state[256];
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));
    EXPECT_EQ(state[DIK_LEFT], 0x80) << "J does not stand for Left";
    headless::SetHeldKeysForTest(nullptr, 0);
    modern::EndFrame();
}

TEST_F(Screens, TheKeyThatClosedAScreenIsNoGameKeyUntilItIsLetGo) {
    uint8_t state[256];
    modern::EndFrame();
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));  // the keyboard the game reads, as in a game
    const uint8_t escape = DIK_ESCAPE;
    headless::SetHeldKeysForTest(&escape, 1);  // Escape is still down as the help closes on it
    EXPECT_FALSE(PressWith(DIK_F1, {DIK_ESCAPE}));
    for (int frame = 0; frame < 3; ++frame) {
        modern::EndFrame();
        ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));
        EXPECT_EQ(state[DIK_ESCAPE], 0) << "frame " << frame << ": the Escape that closed the help quits";
    }
    headless::SetHeldKeysForTest(nullptr, 0);
    modern::EndFrame();
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));
    headless::SetHeldKeysForTest(&escape, 1);  // let go and pressed again: the game's Escape
    modern::EndFrame();
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));
    EXPECT_EQ(state[DIK_ESCAPE], 0x80);
    headless::SetHeldKeysForTest(nullptr, 0);
    modern::EndFrame();
}

TEST_F(Screens, TheFirstStartShowsTheHelpOverTheFirstFrameOnceAndWritesTheFile) {
    ASSERT_FALSE(std::filesystem::exists(path));
    unsetenv("KARVUN_FIRST_HELP");
    modern::StartPlayerSettings(path, true, nullptr);
    const int64_t pictures = Seen().playerPictures;
    headless::QueuePlayerKeysForTest(&kSpace, 1);
    EXPECT_FALSE(modern::DrawPlayerOverlay(kDevice));
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "no help over the first frame";
    EXPECT_TRUE(std::filesystem::exists(path)) << "the first start left no settings file";
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "the help came again";
    // The next start has the file: no help.
    modern::StartPlayerSettings(path, true, nullptr);
    modern::DrawPlayerOverlay(kDevice);
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "the help came at a later start";
}

TEST_F(Screens, LosingTheFocusPausesOnlyWhenThePlayerChoseSo) {
    modern::StartPlayerSettings(path, true, nullptr);
    const int64_t pictures = Seen().playerPictures;
    EXPECT_FALSE(modern::OnFocusLost());
    EXPECT_EQ(Seen().playerPictures, pictures) << "paused without the option";
    modern::Settings settings = modern::CurrentSettings();
    settings.pauseOnFocusLoss = true;
    modern::ChangeSettings(settings);
    headless::QueuePlayerKeysForTest(&kPause, 1);
    EXPECT_FALSE(modern::OnFocusLost());
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "not paused with the option";
    EXPECT_NE(File().find("pause_on_focus_loss=on"), std::string::npos);
}

}  // namespace
