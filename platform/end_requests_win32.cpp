// End signals and the fatal error's box on Windows: the C runtime's interrupt and terminate signals (a
// console's Ctrl+C), and a message box that lives in the game's own process, so it goes with it.
#include <csignal>

#include "platform/backend.h"
#include "platform/end_requests.h"

namespace {

volatile std::sig_atomic_t g_endSignal = 0;

void OnEndSignal(int number) {
    g_endSignal = number;
    std::signal(number, OnEndSignal);  // the runtime resets the handler before calling it
}

}  // namespace

void WatchEndSignals() {
    g_endSignal = 0;
    std::signal(SIGINT, OnEndSignal);
    std::signal(SIGTERM, OnEndSignal);
}

bool EndRequested() {
    return g_endSignal != 0;
}

void ShowFatalBox(const char* text, const char* caption) {
    if (g_endSignal != 0) return;
    backend::ShowMessageBox(text, caption);
}
