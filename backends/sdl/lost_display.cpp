// A lost X display: the connection's fatal error ends the game through the shared path, which saves the
// ranking first, instead of the library's own exit.
#include "backends/sdl/sdl_objects.h"
#include "platform/end_requests.h"

// Last: Xlib's macros would otherwise rewrite the declarations above.
#include <X11/Xlib.h>

namespace backend {

namespace {

// Xlib calls this once the connection is broken and ends the process itself if it returns; it never does.
int OnFatalDisplayError(Display* display) {
    EndForLostDisplay(display != nullptr ? DisplayString(display) : "");
}

}  // namespace

void WatchDisplay() {
    // One handler for every connection of the process: SDL's, the keyboard's and the renderer's.
    XSetIOErrorHandler(OnFatalDisplayError);
}

}  // namespace backend
