// The end of the process when the display is lost: the ranking is saved first, the status is a failure's.
#include "platform/end_requests.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
const char* (*g_lastSave)() = nullptr;
void (*g_playersSave)() = nullptr;
volatile std::sig_atomic_t g_endSavesDone = 0;  // read by the end signal's handler

// Runs the players' save once, whichever end comes first.
void RunPlayersSave() {
    void (*save)() = g_playersSave;
    g_playersSave = nullptr;
    if (save != nullptr) save();
}
}  // namespace

void SetLastSave(const char* (*save)()) {
    g_lastSave = save;
    if (save != nullptr) g_endSavesDone = 0;  // a new run: its saves are still to come
}

void SetPlayersSave(void (*save)()) {
    g_playersSave = save;
}

void FinishEndSaves() {
    RunPlayersSave();
    g_endSavesDone = 1;
}

bool EndSavesDone() {
    return g_endSavesDone != 0;
}

namespace {

// Runs the last save, says so in one line (text, then what the save kept) and ends with status 1.
[[noreturn]] void EndWithLastSave(const char* text) {
    // Called from inside the display library, which must not be entered again: no teardown of the window,
    // the device or the sounds, and no exit handlers (some of them talk to the display); only the save.
    const char* (*save)() = g_lastSave;
    g_lastSave = nullptr;  // once, even if the save itself were to end up here
    const char* kept = save != nullptr ? save() : nullptr;
    RunPlayersSave();
    std::fprintf(stderr, "karvun: %s%s%s\n", text, kept != nullptr ? "; " : "", kept != nullptr ? kept : "");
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
