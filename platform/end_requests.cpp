// The end of the process when the display is lost: the ranking is saved first, the status is a failure's.
#include "platform/end_requests.h"

#include <cstdio>
#include <cstdlib>

namespace {
void (*g_lastSave)() = nullptr;
}

void SetLastSave(void (*save)()) {
    g_lastSave = save;
}

namespace {

// Runs the last save, says so in one line (text, then whether the ranking is saved) and ends with status 1.
[[noreturn]] void EndWithLastSave(const char* text) {
    // Called from inside the display library, which must not be entered again: no teardown of the window,
    // the device or the sounds, and no exit handlers (some of them talk to the display); only the save.
    void (*save)() = g_lastSave;
    g_lastSave = nullptr;  // once, even if the save itself were to end up here
    if (save != nullptr) save();
    std::fprintf(stderr, "karvun: %s%s\n", text, save != nullptr ? "; the ranking is saved" : "");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void EndForLostDisplay(const char* display) {
    char text[512];
    std::snprintf(text, sizeof text, "the connection to the display %s was lost", display);
    EndWithLastSave(text);
}

void EndForDisplayError(const char* what) {
    char text[512];
    std::snprintf(text, sizeof text, "the display refused a request (%s)", what);
    EndWithLastSave(text);
}
