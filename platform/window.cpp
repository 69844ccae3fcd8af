// The window and its message pump, the order of start-up and shutdown, and the fatal-error path.
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/end_requests.h"
#include "platform/fatal_help.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/player_hooks.h"
#include "platform/sound.h"

backend::Window* g_hWnd = nullptr;

namespace {
// The back end's own words for its last failed step, printed above the next fatal message.
char g_failureReason[512] = "";

// The quit message: posted when the window is to close, taken by PumpMessages, which from then on pumps no
// more. The window itself stays until Cleanup, after the loop's last save: a window that cannot go cleanly
// (another program destroyed it, the display is gone) can then lose nothing.
bool g_quitPosted = false;
bool g_quitTaken = false;
}  // namespace

void InitWindow(const char* title) {
    // Not checked: a window that failed to appear leaves the handle null, and the device set-up then fails.
    // The mouse pointer is left where the player has it.
    WatchEndSignals();  // before the back end starts, so that it leaves the signals to the game
    g_hWnd = backend::CreateGameWindow(title);
}

void InitAll(const char* title) {
    InitWindow(title);
    InitD3D();
    InitInput();
    InitSound();
}

bool PumpMessages() {
    if (g_hWnd == nullptr || g_quitTaken) return true;
    // MENDED(end-signals): a hang-up (the terminal closed, the session ended), terminate or interrupt signal
    // ends the game as the close button does, so its score is saved.
    if (EndRequested()) g_quitPosted = true;
    for (;;) {
        if (g_quitPosted) {
            g_quitPosted = false;
            g_quitTaken = true;
            return false;
        }
        switch (backend::PeekWindowMessage()) {
            case backend::Message::None: {
                // The players' events of this frame, and the pause, help or options they open: here, after
                // the frame was shown and its keys read, never inside a back end's call.
                if (!PumpPlayers()) return true;
                g_quitPosted = true;  // closed while the game waited, or the recording shown ended
                break;
            }
            case backend::Message::Close:
                // Closing the window posts the quit message at once; the window
                // is destroyed by Cleanup, after the loop's last save.
                g_quitPosted = true;
                break;
            case backend::Message::Other:
                break;
        }
    }
}

void Cleanup() {
    CloseSound();
    ReleaseInput();
    ReleaseSprite();
    ReleaseD3D();
    if (g_hWnd != nullptr) backend::DestroyGameWindow(g_hWnd);
    g_hWnd = nullptr;
    g_quitPosted = false;
    g_quitTaken = false;
}

void backend::NoteFailure(const char* step, const char* reason) {
    if (reason != nullptr && *reason != '\0') {
        std::snprintf(g_failureReason, sizeof g_failureReason, "%s: %s", step, reason);
    } else {
        std::snprintf(g_failureReason, sizeof g_failureReason, "%s failed", step);
    }
}

void TakeFailureReason(char* reason, size_t size) {
    if (size == 0) return;
    std::snprintf(reason, size, "%s", g_failureReason);
    g_failureReason[0] = '\0';
}

void FatalError(const char* message) {
    SetLastSave(nullptr);  // the fatal path never saves, even when the display goes while the box is up
    SetPlayersSave(nullptr);
    // Taken before Cleanup, whose own steps never report.
    char reason[sizeof g_failureReason];
    std::memcpy(reason, g_failureReason, sizeof reason);
    Cleanup();
    if (reason[0] != '\0') std::fprintf(stderr, "%s\n", reason);
    std::fprintf(stderr, "Error!!: %s\n", message);
    // The game's own text first and as it was, then one English line on what to do, and the cause (on stderr
    // only for the windowed game: the simulator's stderr keeps the game's message alone).
    const std::string help = FatalHelp(message, reason);
    if (FatalHelpOnStderr() && !help.empty()) std::fprintf(stderr, "karvun: %s\n", help.c_str());
    std::fflush(stderr);
    std::string box = help.empty() ? std::string(message) : std::string(message) + "\n\n" + help;
    if (FatalHelpOnStderr() && reason[0] != '\0') box += std::string("\n(") + reason + ")";
    ShowFatalBox(box.c_str(), "Error!!");  // goes at once when the game is told to end
    std::exit(kFatalExitStatus);
}
