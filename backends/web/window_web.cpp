// The page as the game's window: the canvas, the message pump over the page's events, the players' keys,
// pause on a hidden page, the fullscreen and the fatal message over the canvas.
#include <emscripten.h>

#include "backends/web/page.h"
#include "backends/web/web_objects.h"
#include "platform/dik_codes.h"
#include "platform/players.h"

namespace backend {

namespace {

Window g_window;

void Post(PlayerEvent::Kind kind) {
    PlayerEvent event;
    event.kind = kind;
    PostPlayerEvent(event);
}

}  // namespace

Window* CreateGameWindow(const char*) {
    if (g_window.open) return nullptr;
    if (karvun_page_open() == 0) {
        NoteFailure("canvas.getContext('2d')", "the browser gives the page no canvas to draw on");
        return nullptr;
    }
    g_window.open = true;
    return &g_window;
}

void DestroyGameWindow(Window* window) {
    if (window == nullptr || !window->open) return;
    karvun_page_close();
    window->open = false;
}

Message PeekWindowMessage() {
    page::KeyEvent key;
    switch (karvun_page_next_event(&key)) {
        case page::kNoEvent:
            return Message::None;
        case page::kClose:
            return Message::Close;
        case page::kBlurred:
            // The player may have chosen to pause when the game's page loses the focus.
            Post(PlayerEvent::Kind::FocusLost);
            return Message::Other;
        case page::kHidden:
            // A hidden page gets a frame a second: the game waits, paused, until the player resumes it.
            Post(PlayerEvent::Kind::Hidden);
            return Message::Other;
        case page::kKeyDown: {
            PlayerEvent event;
            event.code = static_cast<uint8_t>(key.code);
            event.alt = key.alt != 0;
            event.other = key.other != 0;
            event.repeat = key.repeat != 0;
            PostPlayerEvent(event);
            return Message::Other;
        }
        default:
            return Message::Other;
    }
}

void ShowMessageBox(const char* text, const char* caption) {
    karvun_page_message_box(text, caption);
}

uint64_t PlayerClock() {
    return static_cast<uint64_t>(emscripten_get_now());
}

void WaitForWindowEvent(int32_t timeoutMs) {
    // The page's events arrive between the program's sleeps: sleep in short steps until one has.
    const double until = emscripten_get_now() + timeoutMs;
    do {
        emscripten_sleep(10);
        karvun_page_read_pads(
            nullptr, 0,
            page::kStandardPadButtons.data());  // a pad's Start, which resumes, comes in as the Pause key
    } while (karvun_page_has_events() == 0 && emscripten_get_now() < until);
}

void ToggleFullscreen() {
    karvun_page_toggle_fullscreen();
}

bool HasKeyboardFocus() {
    return karvun_page_has_focus() != 0;
}

}  // namespace backend
