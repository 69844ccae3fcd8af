// The players' features driven as the game drives them: the back end's events posted to the face, the face's
// hooks called as its frame and its pump call them, through the headless back end's players' primitives.
// Pause and its picture, the volume keys and their overlay's time, the screens and the key that closes them,
// the settings written as they stand, and the frame's key snapshot with pads, extra keys and focus.
#include "modern/players.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "modern/frame_keys.h"
#include "modern/player_settings.h"
#include "modern/settings_file.h"
#include "platform/dik_codes.h"
#include "platform/player_hooks.h"
#include "platform/players.h"

namespace {

backend::Device* const kDevice = reinterpret_cast<backend::Device*>(0x1000);
const uint8_t kSpace = DIK_SPACE;
const uint8_t kPause = DIK_PAUSE;

void Post(uint8_t code, bool alt = false) {
    PlayerEvent event;
    event.code = code;
    event.alt = alt;
    backend::PostPlayerEvent(event);
}

// A key pressed in the game's window, then the pump: true when the window is to close.
bool Press(uint8_t code, bool alt = false) {
    Post(code, alt);
    return PumpPlayers();
}

// The frame as BeginDraw and EndDraw hand it to the features.
void DrawFrame() {
    const PlayerHooks& hooks = PlayerHooksInUse();
    hooks.frameBegins(kDevice, 0xFF000000);
    hooks.beforePresent(kDevice);
}

class Players : public ::testing::Test {
protected:
    void SetUp() override {
        modern::AttachPlayerHooks();
        modern::UsePlayerSettings({});
        DropPlayerEvents();
        headless::QueuePlayerKeysForTest(nullptr, 0);
        headless::AdvancePlayerClockForTest(10000);  // past any overlay of an earlier test
        PlayerHooksInUse().frameBegins(kDevice, 0xFF000000);
    }
    static headless::PlayerPrimitivesSeen Seen() { return headless::PlayerPrimitivesForTest(); }
};

TEST_F(Players, TheFaceCallsEveryHookAndNoBackEndIsAsked) {
    const PlayerHooks& hooks = PlayerHooksInUse();
    EXPECT_NE(hooks.frameBegins, nullptr);
    EXPECT_NE(hooks.sprite, nullptr);
    EXPECT_NE(hooks.beforePresent, nullptr);
    EXPECT_NE(hooks.readKeys, nullptr);
    EXPECT_NE(hooks.pump, nullptr);
    EXPECT_NE(hooks.window, nullptr);
    modern::Settings settings;
    settings.window.width = 800;
    settings.window.integerScaling = true;
    modern::UsePlayerSettings(settings);
    EXPECT_EQ(backend::ChosenWindow(), settings.window) << "the back end is not told the chosen window";
}

TEST_F(Players, PauseHoldsTheGameUntilTheKeyComesAgainAndTheVolumeKeysStillWork) {
    const uint8_t whilePaused[] = {DIK_M, DIK_MINUS, DIK_PAUSE};  // mute, a step down (unmutes), resume
    headless::QueuePlayerKeysForTest(whilePaused, 3);
    const headless::PlayerPrimitivesSeen before = Seen();
    EXPECT_FALSE(Press(DIK_P)) << "reported closed";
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

TEST_F(Players, NothingPausesBeforeAFrameWasDrawn) {
    PlayerHooksInUse().frameBegins(nullptr, 0);
    const int64_t pictures = Seen().playerPictures;
    EXPECT_FALSE(Press(DIK_P));
    EXPECT_FALSE(Press(DIK_F1));
    EXPECT_EQ(Seen().playerPictures, pictures);
    EXPECT_FALSE(modern::IsPaused());
}

TEST_F(Players, TheVolumeOverlayShowsForOneAndAHalfSecondsAfterAChange) {
    const auto rectsOfAFrame = [] {
        const int64_t before = Seen().filledRects;
        DrawFrame();
        return Seen().filledRects - before;
    };
    EXPECT_EQ(rectsOfAFrame(), 0) << "an overlay with no change of volume";
    Press(DIK_EQUALS);
    EXPECT_GT(rectsOfAFrame(), 0) << "no overlay right after the change";
    headless::AdvancePlayerClockForTest(1499);
    EXPECT_GT(rectsOfAFrame(), 0) << "the overlay went before 1.5 s";
    headless::AdvancePlayerClockForTest(1);
    EXPECT_EQ(rectsOfAFrame(), 0) << "the overlay stayed past 1.5 s";
}

TEST_F(Players, FullscreenKeysAskTheWindowAndTheSettingsFollow) {
    const int32_t before = Seen().fullscreenToggles;
    Press(DIK_F11);
    EXPECT_TRUE(modern::PlayerSettings().window.fullscreen);
    Press(DIK_RETURN, true);
    Press(DIK_RETURN);  // Enter alone is no player's key
    EXPECT_EQ(Seen().fullscreenToggles - before, 2);
    EXPECT_FALSE(modern::PlayerSettings().window.fullscreen);
}

// The window's reports, as its back end posts them: a window resized past what the settings take is kept at
// the largest they take, so that the next start does not refuse it.
TEST_F(Players, TheWindowsReportsAreTheSettingsWindow) {
    PlayerEvent size;
    size.kind = PlayerEvent::Kind::WindowSize;
    size.width = 32767;
    size.height = 900;
    backend::PostPlayerEvent(size);
    PlayerEvent full;
    full.kind = PlayerEvent::Kind::Fullscreen;
    full.on = true;
    backend::PostPlayerEvent(full);
    PumpPlayers();
    EXPECT_EQ(modern::PlayerWindowChoices().width, modern::kMaxWindowSide);
    EXPECT_EQ(modern::PlayerWindowChoices().height, 900);
    EXPECT_TRUE(modern::PlayerWindowChoices().fullscreen);
}

// Every window event brings a report of the window's state: however many come in a frame, the key pressed
// after them still counts, and the last report is the one kept.
TEST_F(Players, AStreamOfWindowReportsNeverCrowdsOutAKey) {
    for (int32_t i = 0; i < 500; ++i) {
        PlayerEvent size;
        size.kind = PlayerEvent::Kind::WindowSize;
        size.width = 400 + i;
        size.height = 300;
        backend::PostPlayerEvent(size);
        PlayerEvent full;
        full.kind = PlayerEvent::Kind::Fullscreen;
        full.on = i % 2 == 0;
        backend::PostPlayerEvent(full);
    }
    EXPECT_FALSE(Press(DIK_M));
    EXPECT_TRUE(modern::PlayerVolume().muted) << "the key after the reports was lost";
    EXPECT_EQ(modern::PlayerWindowChoices().width, 899);
    EXPECT_FALSE(modern::PlayerWindowChoices().fullscreen);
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
        setenv("KARVUN_FIRST_HELP", "off", 1);
    }
    void TearDown() override {
        modern::UsePlayerSettings({});
        headless::SetHeldKeysForTest(nullptr, 0);
        std::filesystem::remove_all(dir);
    }
    std::string File() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const {
        std::filesystem::create_directories(dir);
        std::ofstream(path, std::ios::binary) << "[Settings]\n" << text;
    }
    // Presses key in the game's window with the keys queued for the waits that follow.
    static bool PressWith(uint8_t key, std::initializer_list<uint8_t> meanwhile) {
        const std::vector<uint8_t> keys(meanwhile);
        headless::QueuePlayerKeysForTest(keys.data(), static_cast<int32_t>(keys.size()));
        return Press(key);
    }
    // The keys the game reads over the next frames, as its loop reads them.
    static bool EscapeReachesTheGame(int frames) {
        uint8_t state[256];
        for (int frame = 0; frame < frames; ++frame) {
            modern::EndFrame();
            if (!modern::ReadFrameKeys(nullptr, state)) return true;
            if (state[DIK_ESCAPE] != 0) return true;
        }
        return false;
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

// Escape held down as it closes a screen, as a player's press is: the game never sees it, on any screen,
// until it is let go and pressed again.
TEST_F(Screens, EscapeClosesEachScreenAndNothingElse) {
    struct Case {
        const char* screen;
        uint8_t opens;
        std::vector<uint8_t> before;  // keys on the screen before the Escape
    };
    const Case cases[] = {
        {"the help", DIK_F1, {DIK_RIGHT}},
        {"the options", DIK_F2, {DIK_DOWN}},
        {"the help from the options", DIK_F2, {DIK_F1, DIK_RIGHT}},
    };
    uint8_t state[256];
    modern::EndFrame();
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));  // the keyboard the game reads, as in a game
    const uint8_t escape = DIK_ESCAPE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::vector<uint8_t> keys = c.before;
        keys.push_back(DIK_ESCAPE);
        headless::QueuePlayerKeysForTest(keys.data(), static_cast<int32_t>(keys.size()));
        headless::SetHeldKeysForTest(&escape, 1);  // Escape is still down as the screen closes on it
        const int64_t pictures = Seen().playerPictures;
        EXPECT_FALSE(Press(c.opens)) << "the window closed";
        EXPECT_EQ(Seen().playerPictures - pictures, static_cast<int64_t>(keys.size()))
            << "the screen did not wait for each key";
        EXPECT_FALSE(modern::IsPaused());
        EXPECT_FALSE(EscapeReachesTheGame(3)) << "the Escape that closed the screen reached the game";
        headless::SetHeldKeysForTest(nullptr, 0);
        EXPECT_FALSE(EscapeReachesTheGame(1));
    }
    // Let go and pressed again: the game's Escape.
    headless::SetHeldKeysForTest(&escape, 1);
    EXPECT_TRUE(EscapeReachesTheGame(1));
    headless::SetHeldKeysForTest(nullptr, 0);
}

// The very first start: the help opens by itself at the pump after the first frame was shown (never while
// the frame is being shown), and the Escape that closes it never reaches the game, though the game has not
// read its keyboard before.
TEST_F(Screens, TheFirstStartsHelpOpensAtThePumpAndEscapeClosesItAlone) {
    ASSERT_FALSE(std::filesystem::exists(path));
    unsetenv("KARVUN_FIRST_HELP");
    modern::StartPlayerSettings(path, true, nullptr);
    PlayerHooksInUse().frameBegins(nullptr, 0);  // the game's first frame is still to come
    const int64_t pictures = Seen().playerPictures;
    headless::QueuePlayerKeysForTest(&kSpace, 1);  // taken by a wait, if one came too early
    EXPECT_FALSE(PumpPlayers());
    EXPECT_EQ(Seen().playerPictures, pictures) << "the help opened before any frame";
    DrawFrame();
    EXPECT_EQ(Seen().playerPictures, pictures) << "the help opened inside the frame's present";
    const uint8_t escape = DIK_ESCAPE;
    headless::QueuePlayerKeysForTest(&escape, 1);
    headless::SetHeldKeysForTest(&escape, 1);
    uint8_t state[256];
    ASSERT_TRUE(modern::ReadFrameKeys(nullptr, state));  // the first frame's keys, read after it was shown
    EXPECT_FALSE(PumpPlayers());
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "no help at the pump after the first frame";
    EXPECT_FALSE(modern::IsPaused());
    EXPECT_FALSE(EscapeReachesTheGame(3)) << "the Escape that closed the first help reached the game";
    headless::SetHeldKeysForTest(nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(path)) << "the first start left no settings file";
    DrawFrame();
    PumpPlayers();
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "the help came again";
    // The next start has the file: no help.
    modern::StartPlayerSettings(path, true, nullptr);
    DrawFrame();
    PumpPlayers();
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "the help came at a later start";
}

TEST_F(Screens, TheOptionsWriteEachChangeToTheSettingsFileAtOnce) {
    modern::StartPlayerSettings(path, true, nullptr);
    // Down to the landing preview, switch it on; then down to the more sounds, switch them on.
    EXPECT_FALSE(
        PressWith(DIK_F2, {DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_RETURN, DIK_DOWN,
                           DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_DOWN, DIK_RIGHT, DIK_ESCAPE}));
    EXPECT_FALSE(modern::IsPaused());
    const std::string file = File();
    EXPECT_NE(file.find("assist_landing_preview=on"), std::string::npos) << file;
    EXPECT_NE(file.find("more_sounds=on"), std::string::npos) << file;
    EXPECT_NE(file.find("assist_marked_disc=off"), std::string::npos) << file;
    EXPECT_EQ(file.find("assist_marked_disc=on"), std::string::npos) << file;
    EXPECT_EQ(file.find("window_width"), std::string::npos) << "the options wrote the window's size";
    EXPECT_TRUE(modern::CurrentSettings().assists.landingPreview);
    EXPECT_TRUE(modern::CurrentSettings().moreSounds);
    // Read again as at the next start.
    const modern::LoadedSettings again = modern::LoadSettingsFile(path, stderr);
    EXPECT_TRUE(again.settings.assists.landingPreview);
    EXPECT_TRUE(again.problems.empty());
}

// Each kind of setting changed on the options and changed back (a whole number, a switch, a key list), then
// the game quits: the file holds the values as they stand, not the ones in between.
TEST_F(Screens, ASettingChangedAndChangedBackIsWrittenBack) {
    WriteFile("volume=10\nmute=off\nassist_marked_disc=off\nextra_keys_left=J\n");
    modern::StartPlayerSettings(path, true, nullptr);
    // The volume: Left (9), Right (10).
    EXPECT_FALSE(PressWith(DIK_F2, {DIK_LEFT, DIK_ESCAPE}));
    EXPECT_NE(File().find("volume=9"), std::string::npos) << File();
    EXPECT_FALSE(PressWith(DIK_F2, {DIK_RIGHT, DIK_ESCAPE}));
    EXPECT_NE(File().find("volume=10"), std::string::npos) << File();
    // The ring on the disc (six lines down): on, then off. The Left key's line: J deleted, then J bound.
    EXPECT_FALSE(
        PressWith(DIK_F2, {DIK_DOWN,  DIK_DOWN, DIK_DOWN,   DIK_DOWN,   DIK_DOWN, DIK_DOWN,  DIK_DOWN,
                           DIK_RIGHT, DIK_LEFT, DIK_DOWN,   DIK_DOWN,   DIK_DOWN, DIK_DOWN,  DIK_DOWN,
                           DIK_DOWN,  DIK_DOWN, DIK_DELETE, DIK_RETURN, DIK_J,    DIK_ESCAPE}));
    EXPECT_EQ(modern::CurrentSettings().extraKeys[static_cast<size_t>(modern::GameKey::Left)].count, 1);
    // Mute by its key, and again.
    Press(DIK_M);
    Press(DIK_M);
    modern::SavePlayerSettings();
    const modern::LoadedSettings next = modern::LoadSettingsFile(path, stderr);
    EXPECT_EQ(next.settings.volume.level, 10) << File();
    EXPECT_FALSE(next.settings.volume.muted) << File();
    EXPECT_FALSE(next.settings.assists.markedDisc) << File();
    EXPECT_NE(File().find("extra_keys_left=J"), std::string::npos) << File();
    EXPECT_EQ(next.settings, modern::CurrentSettings()) << File();
}

TEST_F(Screens, TheOptionsWriteTheWindowsSizeOnlyWhenItChanged) {
    WriteFile("volume=10\n");
    modern::StartPlayerSettings(path, true, nullptr);
    EXPECT_FALSE(PressWith(DIK_F2, {DIK_LEFT, DIK_ESCAPE}));
    EXPECT_NE(File().find("volume=9"), std::string::npos) << File();
    EXPECT_EQ(File().find("window_width"), std::string::npos) << File();
    PlayerEvent size;
    size.kind = PlayerEvent::Kind::WindowSize;
    size.width = 800;
    size.height = 600;
    backend::PostPlayerEvent(size);
    EXPECT_FALSE(PressWith(DIK_F2, {DIK_RIGHT, DIK_ESCAPE}));
    EXPECT_NE(File().find("window_width=800"), std::string::npos) << File();
    EXPECT_NE(File().find("window_height=600"), std::string::npos) << File();
}

// A volume key on the options screen changes the volume line's own value and draws no volume overlay over
// the screen: the visit that turns the volume down with "-" draws, rectangle for rectangle as counted, the
// options at the old level and then at the new one, as two visits that change nothing draw them.
TEST_F(Screens, TheVolumeKeysOnTheOptionsShowInTheirLineNotInAnOverlay) {
    modern::StartPlayerSettings(path, true, nullptr);
    const auto rectsOfAVisit = [](int32_t level, std::initializer_list<uint8_t> keys) {
        modern::Settings settings;
        settings.volume.level = level;
        modern::UsePlayerSettings(settings);
        headless::AdvancePlayerClockForTest(10000);  // no overlay of an earlier change left
        const int64_t before = Seen().filledRects;
        EXPECT_FALSE(PressWith(DIK_F2, keys));
        return Seen().filledRects - before;
    };
    const int64_t atTen = rectsOfAVisit(10, {DIK_ESCAPE});
    const int64_t atNine = rectsOfAVisit(9, {DIK_ESCAPE});
    const int64_t turnedDown = rectsOfAVisit(10, {DIK_MINUS, DIK_ESCAPE});
    EXPECT_EQ(modern::PlayerVolume().level, 9);
    EXPECT_EQ(turnedDown, atTen + atNine) << "the volume overlay was drawn over the options";
}

TEST_F(Screens, AKeyBoundInTheOptionsIsAGameKeyAtOnceAndInTheFile) {
    modern::StartPlayerSettings(path, true, nullptr);
    // Up from the top wraps to the last line (the way back); five more, past the help's and today's game's
    // lines and the keys for Down and Right, reach the Left key's line.
    EXPECT_FALSE(
        PressWith(DIK_F2, {DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_RETURN, DIK_J, DIK_ESCAPE}));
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

TEST_F(Screens, LosingTheFocusPausesOnlyWhenThePlayerChoseSo) {
    modern::StartPlayerSettings(path, true, nullptr);
    PlayerEvent lost;
    lost.kind = PlayerEvent::Kind::FocusLost;
    const int64_t pictures = Seen().playerPictures;
    backend::PostPlayerEvent(lost);
    EXPECT_FALSE(PumpPlayers());
    EXPECT_EQ(Seen().playerPictures, pictures) << "paused without the option";
    modern::Settings settings = modern::CurrentSettings();
    settings.pauseOnFocusLoss = true;
    modern::ChangeSettings(settings);
    headless::QueuePlayerKeysForTest(&kPause, 1);
    backend::PostPlayerEvent(lost);
    EXPECT_FALSE(PumpPlayers());
    EXPECT_EQ(Seen().playerPictures - pictures, 1) << "not paused with the option";
    EXPECT_NE(File().find("pause_on_focus_loss=on"), std::string::npos);
}

}  // namespace
