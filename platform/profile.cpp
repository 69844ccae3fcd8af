// The profile file reader and writer: INI text read leniently, edited in place, replaced whole or not at all.
#include "platform/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A profile file is a few lines of text. A bigger file is no file we wrote: it reads as missing and is never
// rewritten, so nothing of it is lost, cut at a limit or misread at the cut, and no frame waits on it.
constexpr size_t kMaxProfileBytes = size_t{1} << 20;

// The temporary file of a write sits beside the file as ".<name>.tmp-XXXXXX" (six letters or digits).
constexpr std::string_view kTempInfix = ".tmp-";
constexpr size_t kTempTagLength = 6;

// White space inside a line. CR and LF never occur there: they end the line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section and key arguments lose their outer spaces, but not their tabs.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// One line of the file: its text runs from begin to textEnd, its line ending (CR LF, CR, LF or none at the
// end of the file) from textEnd to end.
struct Line {
    size_t begin;
    size_t textEnd;
    size_t end;
};

Line LineAt(std::string_view file, size_t begin) {
    size_t textEnd = file.find_first_of("\r\n", begin);
    if (textEnd == std::string_view::npos) return {begin, file.size(), file.size()};
    size_t end = textEnd + 1;
    if (file[textEnd] == '\r' && end < file.size() && file[end] == '\n') ++end;
    return {begin, textEnd, end};
}

// Where a key stands in a file, or where it would go.
struct KeyPlace {
    bool sectionFound = false;
    size_t insertAt = 0;  // after the section's last entry line, or after its header when it has none
    bool keyFound = false;
    Line keyLine{};
    std::string_view keyName;  // the key as the file spells it
    std::string_view value;    // trimmed, quotes still on
};

// Only the first section of the name counts, and in it only the first line of the key. Lines before the
// first header belong to no section. A line whose first visible character is ';' is a comment; one with '['
// is a header whose name ends at the first ']' (or at the end of the line when there is none).
KeyPlace FindKey(std::string_view file, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    for (size_t pos = 0; pos < file.size();) {
        const Line line = LineAt(file, pos);
        pos = line.end;
        const std::string_view text = Trim(file.substr(line.begin, line.textEnd - line.begin));
        if (!text.empty() && text.front() == '[') {
            if (inSection) break;
            std::string_view name = text.substr(1);
            name = Trim(name.substr(0, name.find(']')));
            if (SameName(name, section)) {
                inSection = true;
                place.sectionFound = true;
                place.insertAt = line.end;
            }
            continue;
        }
        if (!inSection || text.empty() || text.front() == ';') continue;
        place.insertAt = line.end;
        const size_t equals = text.find('=');
        if (place.keyFound || equals == std::string_view::npos) continue;
        const std::string_view name = Trim(text.substr(0, equals));
        if (SameName(name, key)) {
            place.keyFound = true;
            place.keyLine = line;
            place.keyName = name;
            place.value = Trim(text.substr(equals + 1));
        }
    }
    return place;
}

// Copies text into buffer, at most size - 1 characters and a terminator; returns the characters copied.
size_t CopyOut(std::string_view text, char* buffer, size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

enum class FileState { Missing, Read, Unusable };

// Reads the whole of a regular file of at most kMaxProfileBytes. A FIFO or device is never waited on.
FileState ReadFile(const char* path, std::string& out, struct stat& info) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return (errno == ENOENT) ? FileState::Missing : FileState::Unusable;
    FileState state = FileState::Unusable;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kMaxProfileBytes) {
        out.resize(static_cast<size_t>(info.st_size) + 1);  // one more, to see a file that grew
        size_t got = 0;
        for (;;) {
            const ssize_t n = read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                out.resize(got);
                state = FileState::Read;
                break;
            }
            got += static_cast<size_t>(n);
            if (got == out.size()) {
                if (got > kMaxProfileBytes) break;
                out.resize(out.size() * 2 < kMaxProfileBytes + 1 ? out.size() * 2 : kMaxProfileBytes + 1);
            }
        }
    }
    close(fd);
    return state;
}

// The file's text with key set to value, every other byte kept. A replaced line keeps the file's spelling of
// the key; a new key follows the section's last entry line, so comments and blank lines closing the section
// stay after it; a new section goes at the end. A last line without a line ending gets CR LF before anything
// is added after it.
std::string WithValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value) {
    const KeyPlace place = FindKey(file, section, key);
    std::string out;
    out.reserve(file.size() + section.size() + key.size() + value.size() + 8);
    const auto lineBreakBefore = [&](size_t at) {
        if (at > 0 && file[at - 1] != '\r' && file[at - 1] != '\n') out += "\r\n";
    };
    if (place.keyFound) {
        out.append(file.substr(0, place.keyLine.begin));
        out.append(place.keyName).append("=").append(value).append("\r\n");
        out.append(file.substr(place.keyLine.end));
    } else if (place.sectionFound) {
        out.append(file.substr(0, place.insertAt));
        lineBreakBefore(place.insertAt);
        out.append(key).append("=").append(value).append("\r\n");
        out.append(file.substr(place.insertAt));
    } else {
        out.append(file);
        lineBreakBefore(file.size());
        out.append("[").append(section).append("]\r\n");
        out.append(key).append("=").append(value).append("\r\n");
    }
    return out;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool IsTempTag(std::string_view tag) {
    if (tag.size() != kTempTagLength) return false;
    for (const char c : tag) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return false;
    }
    return true;
}

// Creates ".<name>.tmp-XXXXXX" in dir, new and exclusive, with the mode the umask allows.
int CreateTemp(const std::string& dir, std::string_view name, std::string& tempPath) {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        uint64_t seed = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 32) ^
                        (++counter * 0x9E3779B97F4A7C15u);
        std::string tag(kTempTagLength, '0');
        for (char& c : tag) {
            c = kAlphabet[seed % (sizeof(kAlphabet) - 1)];
            seed /= sizeof(kAlphabet) - 1;
        }
        tempPath = dir;
        tempPath.append("/.").append(name).append(kTempInfix).append(tag);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the temporaries a write cut short (the process was killed between creating and renaming one).
void RemoveStaleTemps(const std::string& dir, std::string_view name) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    std::string prefix = ".";
    prefix.append(name).append(kTempInfix);
    while (const dirent* entry = readdir(d)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() != prefix.size() + kTempTagLength ||
            entryName.substr(0, prefix.size()) != prefix || !IsTempTag(entryName.substr(prefix.size()))) {
            continue;
        }
        struct stat info {};
        if (fstatat(dirfd(d), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
            unlinkat(dirfd(d), entry->d_name, 0);
        }
    }
    closedir(d);
}

// Replaces the file at path with bytes: a temporary beside it is written, flushed to disk and renamed over
// it, so that a crash or a full disk leaves either the old file or the new one, never a part of either.
bool ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* old) {
    const size_t slash = path.rfind('/');
    const std::string dir = (slash == std::string::npos) ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    std::string tempPath;
    const int fd = CreateTemp(dir, name, tempPath);
    if (fd < 0) return false;
    bool ok = true;
    if (old != nullptr) {
        // The permission bits are kept, and the owner where we may (as root); elsewhere the new file is
        // ours, as any file we create.
        ok = (fchown(fd, old->st_uid, old->st_gid) == 0 || errno == EPERM) &&
             fchmod(fd, old->st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);  // the rename itself reaches the disk
        close(dirFd);
    }
    RemoveStaleTemps(dir, name);
    return true;
}

}  // namespace

size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path) {
    std::string_view fallback = (defaultValue != nullptr) ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    if (section == nullptr || key == nullptr || path == nullptr) return CopyOut(fallback, buffer, size);

    std::string file;
    struct stat info {};
    if (ReadFile(path, file, info) != FileState::Read) return CopyOut(fallback, buffer, size);
    const KeyPlace place = FindKey(file, TrimSpaces(section), TrimSpaces(key));
    if (!place.keyFound) return CopyOut(fallback, buffer, size);

    std::string_view value = place.value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return CopyOut(value.substr(0, value.find('\0')), buffer, size);  // the caller sees a C string
}

bool WriteProfileString(const char* section, const char* key, const char* value, const char* path) {
    return WriteProfileStrings(section, &key, &value, 1, path);
}

bool WriteProfileStrings(const char* section, const char* const* keys, const char* const* values,
                         size_t count, const char* path) {
    if (section == nullptr || keys == nullptr || values == nullptr || path == nullptr || *path == '\0') {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (keys[i] == nullptr || values[i] == nullptr || TrimSpaces(keys[i]).empty()) return false;
    }
    const std::string_view sectionName = TrimSpaces(section);

    // A link is followed: the file it names is the one replaced, and the link stays.
    std::string target = path;
    struct stat linkInfo {};
    if (lstat(path, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char* resolved = realpath(path, nullptr);
        if (resolved == nullptr) return false;
        target = resolved;
        std::free(resolved);
    }

    std::string file;
    struct stat info {};
    const FileState state = ReadFile(target.c_str(), file, info);
    if (state == FileState::Unusable) return false;  // unreadable, too big or not a file: left as it is
    const bool exists = state == FileState::Read;
    // A file we may not write stays as it is, even where the directory would let us replace it.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // The keys go in one after the other, as separate writes would put them, and reach the disk together.
    for (size_t i = 0; i < count; ++i)
        file = WithValue(file, sectionName, TrimSpaces(keys[i]), values[i]);
    return ReplaceFile(target, file, exists ? &info : nullptr);
}
