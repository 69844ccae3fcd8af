// The windowed game's key state: one snapshot per frame for every read in it, the extra keys, and the
// keyboard read only while the game's window has the focus when the player asks for that (wired as the
// game wires them).
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "backends/sdl/input_sdl.h"
#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "modern/frame_keys.h"
#include "modern/players.h"
#include "modern/settings.h"
#include "platform/backend.h"
#include "platform/player_hooks.h"

// Last: Xlib's macros (None, True, Bool...) would otherwise rewrite the declarations above.
#include <X11/Xlib.h>
#undef None  // backend::Message::None below; nothing here needs Xlib's

namespace {

constexpr uint8_t kA = 30, kD = 32, kLeft = 203, kRight = 205;

void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

class FrameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        window = backend::CreateGameWindow("input test");
        ASSERT_NE(window, nullptr) << SDL_GetError();
        input = backend::CreateInput();
        ASSERT_NE(input, nullptr);
        keyboard = backend::CreateKeyboard(input);
        ASSERT_TRUE(backend::SetKeyboardFormat(keyboard));
        EndFrame();
    }
    void TearDown() override {
        modern::UseInputSettings(true, modern::ExtraKeyTable{});
        if (display != nullptr) XCloseDisplay(display);
        backend::ReleaseKeyboard(keyboard);
        backend::ReleaseInput(input);
        backend::DestroyGameWindow(window);
    }
    // The message pump: the frame's reads are over.
    void EndFrame() {
        while (backend::PeekWindowMessage() != backend::Message::None) {
        }
        modern::EndFrame();
    }
    // A read in a new frame, after X has had time to deliver what xdotool did.
    const uint8_t* ReadFresh() {
        SDL_Delay(20);
        EndFrame();
        EXPECT_TRUE(modern::ReadFrameKeys(keyboard, state));
        return state;
    }
    // Another program's window takes the focus; waits until SDL knows.
    void FocusElsewhere() {
        if (display == nullptr) {
            display = XOpenDisplay(nullptr);
            ASSERT_NE(display, nullptr);
            other = XCreateSimpleWindow(display, DefaultRootWindow(display), 700, 0, 100, 100, 0, 0, 0);
            XMapRaised(display, other);
            XSync(display, False);
            SDL_Delay(100);
        }
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);
        for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != nullptr; ++i) {
            SDL_Delay(10);
            EndFrame();
        }
        ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr) << "the other window did not take the focus";
    }
    void FocusGame() {
        SDL_RaiseWindow(window->window);
        SDL_SetWindowInputFocus(window->window);
        for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != window->window; ++i) {
            SDL_Delay(10);
            EndFrame();
        }
        ASSERT_EQ(SDL_GetKeyboardFocus(), window->window) << "the game's window did not take the focus";
    }

    backend::Window* window = nullptr;
    backend::Input* input = nullptr;
    backend::Keyboard* keyboard = nullptr;
    Display* display = nullptr;
    ::Window other = 0;
    uint8_t state[256] = {};
};

TEST_F(FrameKeys, EveryReadOfAFrameSeesTheFramesOneSnapshot) {
    Xdotool("keydown Left");
    EXPECT_EQ(ReadFresh()[kLeft], 0x80);
    Xdotool("keyup Left");
    SDL_Delay(20);
    // Still the same frame: the falling disc's read sees what the frame's first read saw.
    ASSERT_TRUE(modern::ReadFrameKeys(keyboard, state));
    EXPECT_EQ(state[kLeft], 0x80);
    EXPECT_EQ(modern::FrameKeys()[kLeft], 0x80);
    // The pump ends the frame; the next read is a new snapshot.
    EXPECT_EQ(ReadFresh()[kLeft], 0);
    EXPECT_EQ(modern::FrameKeys()[kLeft], 0);
}

TEST_F(FrameKeys, AnExtraKeyHoldsItsGameKey) {
    modern::ExtraKeyTable extra{};
    ASSERT_TRUE(modern::AddExtraKey(extra, modern::GameKey::Left, kA));
    ASSERT_TRUE(modern::AddExtraKey(extra, modern::GameKey::Right, kD));
    modern::UseInputSettings(true, extra);
    Xdotool("keydown a");
    const uint8_t* held = ReadFresh();
    EXPECT_EQ(held[kLeft], 0x80);
    EXPECT_EQ(held[kRight], 0);
    EXPECT_EQ(held[kA], 0x80);
    Xdotool("keyup a");
    Xdotool("keydown d");
    held = ReadFresh();
    EXPECT_EQ(held[kRight], 0x80);
    EXPECT_EQ(held[kLeft], 0);
    Xdotool("keyup d");
    EXPECT_EQ(ReadFresh()[kRight], 0);
}

TEST_F(FrameKeys, FocusOnlyReadsTheKeyboardWhileTheGamesWindowHasTheFocus) {
    modern::ExtraKeyTable extra{};
    ASSERT_TRUE(modern::AddExtraKey(extra, modern::GameKey::Left, kA));
    modern::UseInputSettings(true, extra);
    FocusElsewhere();
    // As designed: in the background the keys count.
    Xdotool("keydown Right");
    EXPECT_EQ(ReadFresh()[kRight], 0x80);
    Xdotool("keyup Right");

    modern::UseInputSettings(false, extra);
    Xdotool("keydown Right");
    Xdotool("keydown a");
    const uint8_t* held = ReadFresh();
    EXPECT_EQ(held[kRight], 0) << "a key typed into another window reached the game";
    EXPECT_EQ(held[kLeft], 0) << "an extra key typed into another window reached the game";
    FocusGame();
    held = ReadFresh();
    EXPECT_EQ(held[kRight], 0x80) << "the focused game does not see the key";
    EXPECT_EQ(held[kLeft], 0x80) << "the focused game does not see the extra key";
    Xdotool("keyup Right");
    Xdotool("keyup a");
    FocusElsewhere();
    Xdotool("keydown Left");
    EXPECT_EQ(ReadFresh()[kLeft], 0);
    Xdotool("keyup Left");
}

TEST_F(FrameKeys, APadsStartComesOutOfThePumpAsThePauseKey) {
    EndFrame();
    SDL_Event start;
    SDL_zero(start);
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    start.cbutton.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&start), 1);
    SDL_Event south = start;
    south.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    ASSERT_EQ(SDL_PushEvent(&south), 1);
    SDL_Event event;
    int starts = 0;
    int pauses = 0;
    int others = 0;
    while (backend::PollInputEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_PAUSE &&
            event.key.keysym.scancode == SDL_SCANCODE_PAUSE && event.key.repeat == 0 &&
            event.key.keysym.mod == 0)
            ++pauses;
        else if (event.type == SDL_CONTROLLERBUTTONDOWN &&
                 event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            ++starts;
        else if (event.type == SDL_CONTROLLERBUTTONDOWN)
            ++others;
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(others, 1) << "the south button is a key of the snapshot, not an event to change";
}

// On a French layout the key that mutes is the key in M's place (beside L, where AZERTY prints a comma), as
// the settings' check of extra keys counts it; the key that prints m there (in the semicolon's place) is an
// ordinary key, free to bind.
TEST_F(FrameKeys, ThePlayersKeysActByTheirPlaceOnAFrenchLayout) {
    ASSERT_EQ(std::system("setxkbmap fr"), 0);
    FocusGame();
    for (int i = 0; i < 100 && SDL_GetKeyFromScancode(SDL_SCANCODE_SEMICOLON) != SDLK_m; ++i) {
        SDL_Delay(10);
        EndFrame();
    }
    ASSERT_EQ(SDL_GetKeyFromScancode(SDL_SCANCODE_SEMICOLON), SDLK_m) << "the French layout did not take";
    modern::UsePlayerSettings({});
    modern::AttachPlayerHooks();
    DropPlayerEvents();  // the earlier tests' keys, which no pump took
    // Each key's press, as the window's pump hands it to the players' features, one at a time.
    const auto mutedAfterPress = [&](const char* keysym) {
        Xdotool(std::string("key ") + keysym);
        SDL_Event event;
        for (int i = 0; i < 400; ++i) {
            if (SDL_PollEvent(&event) == 0) {
                SDL_Delay(5);
                continue;
            }
            if (event.type != SDL_KEYDOWN) continue;
            backend::HandlePlayerEvent(event);
            PumpPlayers();
            return modern::PlayerVolume().muted;
        }
        ADD_FAILURE() << "no key event for " << keysym;
        return false;
    };
    EXPECT_FALSE(mutedAfterPress("m")) << "the key that prints m, not in M's place, muted";
    EXPECT_TRUE(mutedAfterPress("comma")) << "the key in M's place did not mute";
    EXPECT_FALSE(mutedAfterPress("comma"));
    // The settings count the same places: M's place is kept, the semicolon's place may be bound.
    std::array<std::optional<std::string>, modern::kSettingCount> texts{};
    texts[static_cast<size_t>(modern::SettingKey::ExtraKeysLeft)] = "M";
    EXPECT_EQ(modern::ParseSettings(texts).problems.size(), 1u);
    texts[static_cast<size_t>(modern::SettingKey::ExtraKeysLeft)] = "Semicolon";
    EXPECT_TRUE(modern::ParseSettings(texts).problems.empty());
    ASSERT_EQ(std::system("setxkbmap us"), 0);
}

}  // namespace
