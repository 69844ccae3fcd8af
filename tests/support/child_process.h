// Runs a piece of a test in a child process, as another user when asked, and collects what it printed.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

struct ChildResult {
    bool exited;      // ended by _exit, not by a signal
    int status;       // its exit status
    std::string out;  // everything it wrote to stdout and stderr
};

// The user a root test runs as, so that file permissions bind: nobody.
inline constexpr uid_t kUnprivilegedId = 65534;

// Who a child runs as: a user, its group and its other groups. Any numbers will do; no account is needed.
struct Identity {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs body in a child whose stdout and stderr are collected; its result is the exit status. With an
// identity, a root child first becomes that user (a child that is not root runs as itself).
inline ChildResult RunAs(const std::function<int()>& body, const Identity* identity) {
    int fds[2];
    if (pipe(fds) != 0) return {false, -1, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) return {false, -1, "fork failed"};
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        if (identity != nullptr && geteuid() == 0) {
            if (setgroups(identity->groups.size(), identity->groups.data()) != 0 ||
                setgid(identity->gid) != 0 || setuid(identity->uid) != 0) {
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

// Runs body in a child as above; with unprivileged set, a root child first becomes nobody.
inline ChildResult RunInChild(const std::function<int()>& body, bool unprivileged) {
    const Identity nobody{kUnprivilegedId, kUnprivilegedId, {}};
    return RunAs(body, unprivileged ? &nobody : nullptr);
}
