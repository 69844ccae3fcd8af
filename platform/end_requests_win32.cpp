// End signals and the fatal error's box on Windows: the C runtime's interrupt and terminate signals (a
// console's Ctrl+C), and a message box that lives in the game's own process, so it goes with it.
#include <csignal>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/end_requests.h"
#include "platform/profile/profile.h"

namespace {

volatile std::sig_atomic_t g_endSignal = 0;
volatile std::sig_atomic_t g_endSignalCount = 0;  // written by the handler alone

void OnEndSignal(int number) {
    // Nothing is left to save: the teardown is not waited for.
    if (EndSavesDone()) std::_Exit(0);
    g_endSignal = number;
    g_endSignalCount = g_endSignalCount + 1;
    std::signal(number, OnEndSignal);  // the runtime resets the handler before calling it
}

}  // namespace

void WatchEndSignals() {
    g_endSignal = 0;
    std::signal(SIGINT, OnEndSignal);
    std::signal(SIGTERM, OnEndSignal);
    SetProfileLockEndCount(EndSignalCount);
}

bool EndRequested() {
    return g_endSignal != 0;
}

int EndSignalCount() {
    return g_endSignalCount;
}

void ShowFatalBox(const char* text, const char* caption) {
    if (g_endSignal != 0) return;
    backend::ShowMessageBox(text, caption);
}
