// stderr copied into karvun.log through a pipe and a thread of its own.
#include "programs/windows_log.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "programs/log_tail.h"

namespace {

std::FILE* g_log = nullptr;
int g_stderrBefore = -1;  // the process's own stderr, where every note still goes; -1 when it had none
int g_pipe = -1;          // the pipe's end the copier reads
int g_stderrNumber = 2;   // stderr's file number
std::thread g_copier;
size_t g_written = 0;
std::FILE* (*g_open)(const std::string& path, const char* mode) = nullptr;

void Copy() {
    char buffer[4096];
    for (;;) {
        const int n = _read(g_pipe, buffer, sizeof buffer);
        if (n <= 0) break;
        if (g_stderrBefore >= 0) _write(g_stderrBefore, buffer, static_cast<unsigned>(n));
        // A run that writes more than its share is cut, so that the file stays bounded.
        if (g_written < kLogRunBytes) {
            const size_t room = kLogRunBytes - g_written;
            const size_t take = static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room;
            std::fwrite(buffer, 1, take, g_log);
            std::fflush(g_log);
            g_written += take;
        }
    }
}

// At exit: stderr back to what it was, which closes the pipe, so that the copier reads its end and stops.
void Finish() {
    std::fflush(stderr);
    if (g_stderrBefore >= 0) {
        _dup2(g_stderrBefore, g_stderrNumber);
    } else {
        _close(g_stderrNumber);
    }
    if (g_copier.joinable()) g_copier.join();
    _close(g_pipe);
    std::fclose(g_log);
}

std::string ReadOld(const std::string& path) {
    std::string old;
    if (std::FILE* file = g_open(path, "rb")) {
        char buffer[8192];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && old.size() < (size_t{1} << 24))
            old.append(buffer, n);
        std::fclose(file);
    }
    return old;
}

}  // namespace

std::string StartWindowsLog(const std::string& folder, const char* version,
                            std::FILE* (*open)(const std::string& path, const char* mode)) {
    g_open = open;
    const std::string path = folder + "\\karvun.log";
    const std::string kept = KeptLog(ReadOld(path));
    g_log = g_open(path, "wb");
    if (g_log == nullptr) return {};
    std::fwrite(kept.data(), 1, kept.size(), g_log);
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", utc);
    std::fprintf(g_log, "%.*s%s, started %s\n", static_cast<int>(kLogRunMark.size()), kLogRunMark.data(),
                 version, when);
    std::fflush(g_log);
    int ends[2];
    if (_pipe(ends, 4096, _O_BINARY) != 0) return path;  // the mark alone: notes stay on stderr
    // Started from Explorer or a shortcut, a program of the Windows subsystem has no stderr: it gets one.
    if (_fileno(stderr) < 0) std::freopen("NUL", "wb", stderr);
    g_stderrNumber = _fileno(stderr);
    std::fflush(stderr);
    g_stderrBefore = _dup(g_stderrNumber);
    if (g_stderrNumber < 0 || _dup2(ends[1], g_stderrNumber) != 0) {
        _close(ends[0]);
        _close(ends[1]);
        return path;
    }
    _close(ends[1]);
    g_pipe = ends[0];
    g_copier = std::thread(Copy);
    std::atexit(Finish);
    return path;
}
