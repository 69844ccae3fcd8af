// Runs a piece of a test in a child process, as another user when asked, and collects what it printed.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

struct ChildResult {
    bool exited;      // ended by _exit, not by a signal
    int status;       // its exit status
    std::string out;  // everything it wrote to stdout and stderr
};

// The user a root test runs as, so that file permissions bind: nobody.
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs body in a child whose stdout and stderr are collected; its result is the exit status. With
// unprivileged set, a root child first becomes nobody.
inline ChildResult RunInChild(const std::function<int()>& body, bool unprivileged) {
    int fds[2];
    if (pipe(fds) != 0) return {false, -1, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) return {false, -1, "fork failed"};
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        if (unprivileged && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0) {
                _exit(120);
            }
        }
        _exit(body());
    }
    close(fds[1]);
    ChildResult result{false, -1, ""};
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0) result.out.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.exited = WIFEXITED(wstatus);
    result.status = result.exited ? WEXITSTATUS(wstatus) : -1;
    return result;
}
