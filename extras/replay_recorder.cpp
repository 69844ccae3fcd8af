// Recording the game's keys as a key script, as the game runs.
#include "extras/replay_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "extras/game_keys.h"
#include "game/game_state.h"
#include "platform/headless/key_script.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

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
    if (file == nullptr) close(fd);
#endif
    return file;
}

}  // namespace

ReplayRecorder::~ReplayRecorder() {
    std::string ignored;
    Close(ignored);
}

bool ReplayRecorder::Open(const char* path, std::string& error) {
    if (file_ != nullptr) {
        error = "a recording is already being made";
        return false;
    }
    file_ = CreateNew(path);
    if (file_ == nullptr) {
        error = std::string("cannot record into ") + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    runKeys_ = 0;
    runLength_ = 0;
    frames_ = 0;
    writeError_ = 0;
    if (std::fputs(kHeader, file_) == EOF) writeError_ = errno;
    return true;
}

void ReplayRecorder::WriteRun() {
    if (runLength_ == 0) return;
    uint8_t codes[kGameKeyCount];
    size_t count = 0;
    for (int32_t key = 0; key < kGameKeyCount; ++key)
        if ((runKeys_ & (1u << key)) != 0) codes[count++] = kGameKeyCodes[key];
    char line[headless::kKeyLineSize];
    const size_t length = headless::FormatKeyLine(runLength_, codes, count, line, sizeof line);
    if (std::fwrite(line, 1, length, file_) != length && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    runLength_ = 0;
}

void ReplayRecorder::AddFrame(const uint8_t state[256]) {
    if (file_ == nullptr) return;
    uint8_t keys = 0;
    for (int32_t key = 0; key < kGameKeyCount; ++key)
        if ((state[kGameKeyCodes[key]] & 0x80) != 0) keys = static_cast<uint8_t>(keys | (1u << key));
    if (runLength_ > 0 && keys != runKeys_) WriteRun();
    runKeys_ = keys;
    ++runLength_;
    ++frames_;
}

void ReplayRecorder::Flush() {
    if (file_ == nullptr) return;
    // The open run goes out as a line of its own; the next frames start a new one, even with the same keys.
    WriteRun();
    if (std::fflush(file_) == EOF && writeError_ == 0) writeError_ = errno;
}

bool ReplayRecorder::Close(std::string& error) {
    if (file_ == nullptr) return true;
    WriteRun();
    if (std::fclose(file_) == EOF && writeError_ == 0) writeError_ = errno;
    file_ = nullptr;
    if (writeError_ == 0) return true;
    error = "the recording " + path_ + " could not be written whole: " + std::strerror(writeError_);
    return false;
}

bool GameStartsOrEnds(int32_t previousState, int32_t state, bool spaceHeld) {
    if (state == Title) return previousState != Title;
    return state == Falling && previousState != Falling && spaceHeld;
}
