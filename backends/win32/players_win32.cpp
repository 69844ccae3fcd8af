// The players' clock and keyboard on Windows; the pictures are in graphics_win32.cpp, the window's
// primitives in window_win32.cpp, the sound's in sound_win32.cpp and the pads' in pads_win32.cpp.
#include "backends/win32/win32_objects.h"
#include "platform/players.h"

namespace backend {

uint64_t PlayerClock() {
    return GetTickCount64();
}

}  // namespace backend
