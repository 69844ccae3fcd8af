// What the window needs of X itself: whether a window manager runs (without one, fullscreen is done by
// hand), and the window's title for older taskbars and pagers: SDL writes WM_NAME as a UTF-8 string, which
// clients that read only the legacy property show as mojibake; as compound text, X's own encoding for it,
// they show the title right. _NET_WM_NAME stays as SDL set it.
#include "backends/sdl/sdl_objects.h"

// Last: Xlib's macros would otherwise rewrite the declarations above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace backend {

void SetLegacyTitle(SDL_Window* window, const char* title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    char* list[] = {const_cast<char*>(title)};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) < Success) return;
    XSetWMName(display, info.info.x11.window, &property);
    XFree(property.value);
    XFlush(display);
}

}  // namespace backend

namespace backend {

bool WindowManagerRunning() {
    static int running = -1;  // asked once: a window manager that starts later is not looked for
    if (running >= 0) return running != 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return true;  // nothing to tell: leave fullscreen to SDL
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    running = check != 0 &&
                      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                         &type, &format, &items, &after, &data) == Success &&
                      items == 1
                  ? 1
                  : 0;
    if (data != nullptr) XFree(data);
    XCloseDisplay(display);
    return running != 0;
}

}  // namespace backend
