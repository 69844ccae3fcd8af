// Recording the game's keys as a key script, as the game runs.
#include "modern/replay_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "formats/day_line.h"
#include "game/game_state.h"
#include "modern/game_keys.h"
#include "modern/replay_file.h"
#include "modern/translation.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Turns polled key states into a text file that grows as the game runs. Open writes the header,
// ranking and day lines are accepted only until the first frame, frames then pass through the
// run-length writer, and the end line shuts out further ones. A failed write stops nothing: the
// first one is kept in failed_ and error_, and Close reports it.
constexpr const char* kHeader = "# karvun recording: frames, then the scan codes held in them\n";

// Created, never opened: O_EXCL refuses an existing file, a symbolic link (even a dangling one) and a
// directory alike, so a mistyped path can destroy nothing.
std::FILE* CreateNew(const char* path) {
#ifdef _WIN32
    const int fd = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
#else
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    // No stream took the descriptor over, so it is still this function's to close.
    if (file == nullptr) close(fd);
#endif
    return file;
}

}  // namespace

ReplayRecorder::~ReplayRecorder() {
    // A destructor cannot report a failure; a caller who needs to know calls Close first.
    std::string ignored;
    Close(ignored);
}

bool ReplayRecorder::Open(const char* path, std::string& error) {
    if (file_ != nullptr) {
        error = modern::Tr("a recording is already being made");
        return false;
    }
    file_ = CreateNew(path);
    if (file_ == nullptr) {
        // TRANSLATORS: --record FILE could not make its file: the file, then the system's reason.
        error = modern::Formatted(modern::Tr("cannot record into %s: %s"), path, std::strerror(errno));
        return false;
    }
    writer_ = headless::KeyScriptWriter(file_);
    path_ = path;
    frames_ = 0;
    ended_ = false;
    // A header that fails to write still leaves the recording open and Open returning true; the
    // failure surfaces at Close.
    failed_ = std::fputs(kHeader, file_) == EOF;
    error_ = failed_ ? errno : 0;
    return true;
}

void ReplayRecorder::WriteRanking(const uint32_t best[3]) {
    // RecordedRanking stops at the first line that does not begin with '#', so a ranking written
    // after a frame's line would not be found.
    if (file_ == nullptr || frames_ != 0) return;
    if (std::fprintf(file_, "%s %u %u %u\n", kRankingLine, best[0], best[1], best[2]) < 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
}

void ReplayRecorder::WriteDay(const char* dayText) {
    if (file_ == nullptr || frames_ != 0) return;
    if (std::fprintf(file_, "%.*s%s\n", static_cast<int>(daily::kDayLine.size()), daily::kDayLine.data(),
                     dayText) < 0 &&
        !failed_) {
        failed_ = true;
        error_ = errno;
    }
}

void ReplayRecorder::WriteEnd() {
    if (file_ == nullptr || ended_) return;
    // The end line goes straight to the file, past the writer, so the run still held there must go
    // out first.
    Flush();
    // Set before the write, so a second call adds no second end line even if this one fails.
    ended_ = true;
    if (std::fprintf(file_, "%.*s%lld\n", static_cast<int>(daily::kEndLine.size()), daily::kEndLine.data(),
                     static_cast<long long>(frames_)) < 0 &&
        !failed_) {
        failed_ = true;
        error_ = errno;
    }
    Flush();
}

void ReplayRecorder::AddFrame(const uint8_t state[256]) {
    if (file_ == nullptr || ended_) return;
    uint8_t held[modern::kGameKeyCount];
    int32_t count = 0;
    // Codes are gathered in the table's order, so the same keys held always give the same list.
    for (uint8_t code : modern::kGameKeyCodes)
        if ((state[code] & 0x80) != 0) held[count++] = code;
    writer_.AddFrame(held, count);
    ++frames_;
}

void ReplayRecorder::Flush() {
    if (file_ == nullptr) return;
    // The run in progress goes out as a line of its own; the next frames start a new one.
    if (!writer_.Flush() && !failed_) {
        failed_ = true;
        error_ = errno;
    }
}

bool ReplayRecorder::Close(std::string& error) {
    if (file_ == nullptr) return true;
    Flush();
    // Closing comes first in the condition, so the file is closed even after an earlier failure;
    // buffered bytes may also fail only here.
    if (std::fclose(file_) == EOF && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    file_ = nullptr;
    // The old writer still points at the closed stream.
    writer_ = headless::KeyScriptWriter(nullptr);
    if (!failed_) return true;
    error = modern::Formatted(modern::Tr("the recording %s could not be written whole"), path_.c_str()) +
            (error_ != 0 ? std::string(": ") + std::strerror(error_) : std::string());
    return false;
}

bool GameStartsOrEnds(int32_t previousState, int32_t state, bool spaceHeld) {
    if (state == GameState::Title) return previousState != GameState::Title;
    // Falling to Falling is the same game going on, so only entering Falling with Space held
    // counts.
    return state == GameState::Falling && previousState != GameState::Falling && spaceHeld;
}
