// The whole windowed game with a virtual gamepad (SDL's virtual joystick), plugged in while it runs: the pad
// starts a game, moves the disc both ways with the d-pad and the stick, drops it, pauses and resumes with
// Start, and comes and goes again,
// all while another window has the focus. Run in the game's directory, in Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "backends/sdl/input_sdl.h"
#include "game/board.h"
#include "game/game_state.h"
#include "loop/main_loop.h"
#include "modern/frame_keys.h"
#include "modern/players.h"
#include "platform/keyboard.h"
#include "tests/support/virtual_pad_sdl.h"

// Last: Xlib's macros (None, True, Bool...) would otherwise rewrite the declarations above.
#include <X11/Xlib.h>

namespace {

constexpr int64_t kGiveUpAfter = 3000;  // passes: 50 s

enum class Phase { Plug, StartGame, Left, StickRight, Drop, Pause, HoldDown, Unplug, Replug, Done };

struct PadRun {
    Phase phase = Phase::Plug;
    int64_t pass = 0;
    int64_t phaseStart = 0;
    int deviceIndex = -1;
    SDL_Joystick* pad = nullptr;
    Display* display = nullptr;  // another client's window takes the focus from the game's
    ::Window other = 0;
    bool otherHadFocus = false;
    int32_t columnBefore = -1;
    // What was seen.
    bool started = false;
    int32_t leftmost = 99;
    int32_t rightmost = -1;
    int32_t columnAtLeft = -1;
    bool landed = false;
    int32_t landedState = -1;
    uint64_t pausePressedAt = 0;  // SDL ticks of the pass after which Start went down
    int64_t pausePressedPass = 0;
    uint64_t pauseGapMs = 0;  // from that pass to the next one
    bool downReleasedOnUnplug = false;
    bool downAfterReplug = false;
    bool gaveUp = false;
};
PadRun g_run;

void Plug() {
    g_run.deviceIndex = AttachVirtualGameController("Karvun test pad");
    ASSERT_GE(g_run.deviceIndex, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(g_run.deviceIndex)) << "the virtual pad has no controller mapping";
    g_run.pad = SDL_JoystickOpen(g_run.deviceIndex);
    ASSERT_NE(g_run.pad, nullptr) << SDL_GetError();
}

void Unplug() {
    SDL_JoystickClose(g_run.pad);
    g_run.pad = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(g_run.deviceIndex), 0) << SDL_GetError();
}

// With all buttons in the mask, virtual button n is the controller's button n, axis n its axis n.
void Button(SDL_GameControllerButton button, bool down) {
    if (g_run.pad != nullptr) SDL_JoystickSetVirtualButton(g_run.pad, button, down ? 1 : 0);
}
void Axis(SDL_GameControllerAxis axis, int16_t value) {
    if (g_run.pad != nullptr) SDL_JoystickSetVirtualAxis(g_run.pad, axis, value);
}

// On SDL's timer thread, while the game stands paused and runs no pass: Start is let go, then pressed again
// to resume.
Uint32 ResumeWithStart(Uint32, void*) {
    static int step = 0;
    ++step;
    Button(SDL_CONTROLLER_BUTTON_START, step == 2);
    return step < 3 ? 300 : 0;
}

void Next(Phase phase) {
    g_run.phase = phase;
    g_run.phaseStart = g_run.pass;
}

void AfterPass(const FrameView& view) {
    PadRun& r = g_run;
    ++r.pass;
    const int64_t inPhase = r.pass - r.phaseStart;
    if (r.pass > kGiveUpAfter && r.phase != Phase::Done) {
        r.gaveUp = true;
        Next(Phase::Done);
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
    }
    switch (r.phase) {
        case Phase::Plug:
            if (r.pass == 10) {
                // Another program's window takes the focus: the pad must reach the game all the same.
                r.display = XOpenDisplay(nullptr);
                ASSERT_NE(r.display, nullptr);
                r.other =
                    XCreateSimpleWindow(r.display, DefaultRootWindow(r.display), 700, 0, 200, 100, 0, 0, 0);
                XMapRaised(r.display, r.other);
                XSync(r.display, False);
            }
            if (r.pass == 20) {
                XSetInputFocus(r.display, r.other, RevertToParent, CurrentTime);
                XSync(r.display, False);
            }
            if (r.pass == 40) {
                r.otherHadFocus = SDL_GetKeyboardFocus() == nullptr;
                Plug();
                Next(Phase::StartGame);
            }
            break;
        case Phase::StartGame:
            // The south button gives Space: a game starts from the title.
            Button(SDL_CONTROLLER_BUTTON_A, inPhase >= 10);
            if (view.state != GameState::Title) {
                r.started = true;
                Button(SDL_CONTROLLER_BUTTON_A, false);
                r.columnBefore = view.board.pieceColumn;
                Next(Phase::Left);
            }
            break;
        case Phase::Left:
            Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
            if (view.board.pieceColumn < r.leftmost) r.leftmost = view.board.pieceColumn;
            if (view.board.pieceColumn <= r.columnBefore - 2 || inPhase > 200) {
                Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
                r.columnAtLeft = view.board.pieceColumn;
                Next(Phase::StickRight);
            }
            break;
        case Phase::StickRight:
            Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
            if (view.board.pieceColumn > r.rightmost) r.rightmost = view.board.pieceColumn;
            if (view.board.pieceColumn >= r.columnAtLeft + 3 || inPhase > 200) {
                Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                Next(Phase::Drop);
            }
            break;
        case Phase::Drop:
            Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
            if (view.state == GameState::Flipping || view.state == GameState::Settling || inPhase > 300) {
                r.landed = view.state == GameState::Flipping || view.state == GameState::Settling;
                r.landedState = view.state;
                Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
                Next(Phase::Pause);
            }
            break;
        case Phase::Pause:
            // Start pauses: no pass runs until Start is pressed again, here from a timer 600 ms on.
            if (inPhase == 5) {
                Button(SDL_CONTROLLER_BUTTON_START, true);
                r.pausePressedAt = SDL_GetTicks64();
                r.pausePressedPass = r.pass;
                SDL_AddTimer(300, ResumeWithStart, nullptr);
            }
            if (r.pass == r.pausePressedPass + 1 && r.pausePressedPass > 0) {
                r.pauseGapMs = SDL_GetTicks64() - r.pausePressedAt;
                Next(Phase::HoldDown);
            }
            break;
        case Phase::HoldDown:
            if (inPhase == 30) {
                // Down held as the pad goes away: the game must not see it held for ever.
                Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
            }
            if (inPhase == 40) {
                Unplug();
                Next(Phase::Unplug);
            }
            break;
        case Phase::Unplug:
            if (inPhase == 10) {
                r.downReleasedOnUnplug = KeyCount(DIK_DOWN) == 0;
                Plug();
                Next(Phase::Replug);
            }
            break;
        case Phase::Replug:
            Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // the stick down is Down too
            if (KeyCount(DIK_DOWN) > 0) r.downAfterReplug = true;
            if (r.downAfterReplug || inPhase > 120) {
                Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
                Unplug();
                Next(Phase::Done);
                SDL_Event quit;
                SDL_zero(quit);
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            break;
        case Phase::Done:
            break;
    }
}

TEST(Gamepad, PlugsInStartsMovesDropsPausesAndComesBack) {
    modern::UsePlayerSettings({});  // as the game starts
    modern::AttachPlayerHooks();
    LoopObserver observer;
    observer.afterPass = AfterPass;
    SetLoopObserver(observer);
    EXPECT_EQ(WinMain(), 0);
    if (g_run.display != nullptr) XCloseDisplay(g_run.display);

    const PadRun& r = g_run;
    EXPECT_FALSE(r.gaveUp) << "stuck in phase " << static_cast<int>(r.phase);
    EXPECT_TRUE(r.otherHadFocus) << "the focus-holding window never had the focus";
    EXPECT_TRUE(r.started) << "the south button did not start a game";
    EXPECT_EQ(r.columnBefore, 4);
    EXPECT_LE(r.leftmost, 2) << "the d-pad did not move the disc left";
    EXPECT_GE(r.rightmost, r.columnAtLeft + 3) << "the stick did not move the disc right";
    EXPECT_TRUE(r.landed) << "Down on the d-pad did not drop the disc (state " << r.landedState << ")";
    EXPECT_GE(r.pauseGapMs, 550u) << "Start did not pause the game until Start was pressed again";
    EXPECT_LT(r.pauseGapMs, 5000u) << "Start pressed again did not resume the game";
    EXPECT_TRUE(r.downReleasedOnUnplug) << "a pad pulled out with Down held left Down held";
    EXPECT_TRUE(r.downAfterReplug) << "the pad plugged in again was not read";
}

}  // namespace
