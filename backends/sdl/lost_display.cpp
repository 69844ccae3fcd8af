// A lost X display, and a request the display refuses: the connection's fatal error ends the game through
// the shared path, which saves the ranking first, instead of the library's own exit; a game window that
// another client destroyed ends the game as its close button does.
#include <atomic>
#include <cstdio>

#include "backends/sdl/sdl_objects.h"
#include "platform/end_requests.h"

// Last: Xlib's macros would otherwise rewrite the declarations above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace backend {

namespace {

std::atomic<unsigned long> g_gameWindow{0};  // the X window of the game's window; 0 before it exists
std::atomic<bool> g_windowGone{false};

// Xlib calls this once the connection is broken and ends the process itself if it returns; it never does.
int OnFatalDisplayError(Display* display) {
    EndForLostDisplay(display != nullptr ? DisplayString(display) : "");
}

// Xlib's default for a refused request prints it and ends the process, saving nothing. SDL's own expected
// errors never come here: SDL catches them with handlers of its own around the requests that may fail. A
// request on the game's window failing as a gone window fails (another client destroyed it: xdotool
// windowclose, a window manager gone wrong) closes the game as its close button does; so do the errors of
// the requests that follow, which all name the gone window or its parts. Any other error ends the game as a
// lost display does.
int OnRefusedRequest(Display* display, XErrorEvent* error) {
    const unsigned long window = g_gameWindow;
    const bool goneWindow = error->error_code == BadWindow || error->error_code == BadDrawable ||
                            error->error_code >= 128;  // an extension's own, such as GLX's bad drawable
    if (window != 0 && error->resourceid == window && goneWindow && !g_windowGone.exchange(true)) {
        std::fputs(
            "karvun: the game's window was destroyed by another program; the game ends as when it is "
            "closed\n",
            stderr);
        return 0;
    }
    if (g_windowGone) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char what[400];
    std::snprintf(what, sizeof what, "%s, request %d.%d, resource 0x%lx", text, error->request_code,
                  error->minor_code, error->resourceid);
    EndForDisplayError(what);
}

}  // namespace

void WatchDisplay() {
    // One pair of handlers for every connection of the process: SDL's, the keyboard's and the renderer's.
    XSetIOErrorHandler(OnFatalDisplayError);
    XSetErrorHandler(OnRefusedRequest);
}

void WatchWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        g_gameWindow = static_cast<unsigned long>(info.info.x11.window);
}

bool WindowDestroyed() {
    return g_windowGone;
}

void UnblockGoneWindow(SDL_Window* window) {
    if (!g_windowGone) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    // SDL hides a window before destroying it, and waits for the server's word that it is unmapped when the
    // window's attributes say it is mapped; for a window that no longer exists the attributes cannot be read,
    // and SDL then reads whatever its buffer held, and may wait for good. The word is put at the head of the
    // queue first, so that such a wait ends at once; unwaited for, it names a window SDL no longer knows.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.send_event = True;
    unmapped.xunmap.display = info.info.x11.display;
    unmapped.xunmap.event = info.info.x11.window;
    unmapped.xunmap.window = info.info.x11.window;
    XPutBackEvent(info.info.x11.display, &unmapped);
}

}  // namespace backend
