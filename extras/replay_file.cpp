// Reading a recording with the key script's one parser.
#include "extras/replay_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// Runs the checks from cheapest to dearest: file type, size, opening, reading, then parsing. Each
// failure fills error and returns 0, which no success should return, so callers can test the
// result alone.
int64_t LoadReplay(const char* path, headless::KeyScript& script, std::string& error) {
    const std::string name = path;
    std::error_code status;
    // Only a plain file: a FIFO or a device would hang the start-up or never end.
    if (!std::filesystem::is_regular_file(path, status)) {
        error =
            "cannot replay " + name + ": " + (status ? status.message() : std::string("not a plain file"));
        return 0;
    }
    const uintmax_t size = std::filesystem::file_size(path, status);
    // Must come before the size test: on failure file_size returns the largest uintmax_t, which
    // would otherwise be reported as an oversized file.
    if (status) {
        error = "cannot replay " + name + ": " + status.message();
        return 0;
    }
    // Tested before the read, so an oversized file never reaches memory; exactly 64 MiB still
    // passes.
    if (size > kMaxReplayBytes) {
        error = "cannot replay " + name + ": larger than any recording (" + std::to_string(size) + " bytes)";
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot replay " + name + ": " + std::strerror(errno);
        return 0;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot replay " + name + ": a read failed";
        return 0;
    }
    std::string why;
    if (!headless::ParseKeyScript(text, script, why)) {
        error = name + ": " + why;
        return 0;
    }
    // Text can parse and still yield no segment; back() below needs at least one.
    if (script.segments.empty()) {
        error = name + ": the recording holds no frame";
        return 0;
    }
    return script.segments.back().endFrame;
}
