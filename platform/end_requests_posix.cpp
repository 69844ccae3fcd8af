// End signals and the fatal error's box on POSIX systems. The handler notes the signal (and takes down a box
// being shown); everything else happens in the main flow.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>

#include "platform/backend.h"
#include "platform/end_requests.h"
#include "platform/profile/profile.h"

namespace {

volatile sig_atomic_t g_endSignal = 0;
volatile sig_atomic_t g_endSignalCount = 0;  // written by the handler alone
// The process group of the box being shown, 0 when there is none. The box runs in a child process of its own
// group, because a message box may fork again (SDL draws it in a child of its own); the whole group goes.
volatile sig_atomic_t g_boxGroup = 0;

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};

void OnEndSignal(int number) {
    // Nothing is left to save: the teardown is not waited for (it may wait on a display that is gone).
    if (EndSavesDone()) _exit(0);
    g_endSignal = number;
    g_endSignalCount = g_endSignalCount + 1;
    const pid_t box = g_boxGroup;
    if (box > 0) kill(-box, SIGKILL);  // async-signal-safe; the waiting flow then sees the box gone
}

}  // namespace

void WatchEndSignals() {
    g_endSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kEndSignals)
        sigaction(number, &action, nullptr);
    SetProfileLockEndCount(EndSignalCount);
}

bool EndRequested() {
    return g_endSignal != 0;
}

int EndSignalCount() {
    return g_endSignalCount;
}

void ShowFatalBox(const char* text, const char* caption) {
    if (g_endSignal != 0) return;  // already told to end: no box at all
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        backend::ShowMessageBox(text, caption);  // no process to spare: the box in this one
        return;
    }
    if (child == 0) {
        setpgid(0, 0);
        g_boxGroup = getpid();  // an end signal here takes this process and whatever the box forked
#ifdef __linux__
        // The game killed outright, with no chance to take the box down, sends this process an end signal.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        if (getppid() != parent) _exit(0);
        backend::ShowMessageBox(text, caption);
        _exit(0);  // no exit handlers: they belong to the game's process
    }
    setpgid(child, child);  // also here, so that the group exists whichever process runs first
    g_boxGroup = child;
    if (g_endSignal != 0) kill(-child, SIGKILL);  // the signal came before the group was known
    // Waited for without reaping first, so that the group id stays the box's until the handler forgets it.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    g_boxGroup = 0;
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}
