// The profile file layer on POSIX systems: whole-file reads and replacements through a temporary beside it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile_file.h"

namespace {

// The temporary file of a write sits beside the file as ".<name>.tmp-XXXXXX" (six letters or digits).
constexpr std::string_view kTempInfix = ".tmp-";
constexpr size_t kTempTagLength = 6;

// Reads the whole of a regular file of at most kMaxProfileBytes. A FIFO or device is never waited on.
ProfileFileState ReadFile(const char* path, std::string& out, struct stat& info) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return (errno == ENOENT) ? ProfileFileState::Missing : ProfileFileState::Unusable;
    ProfileFileState state = ProfileFileState::Unusable;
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
                state = ProfileFileState::Read;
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

// MENDED: replaces the file at path with bytes: a temporary beside it is written, flushed to disk and renamed
// over it, so that a crash or a full disk leaves either the old file or the new one, never a part of either.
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

ProfileFileState ReadProfileFile(const char* path, std::string& bytes) {
    struct stat info {};
    return ReadFile(path, bytes, info);
}

bool RewriteProfileFile(const char* path, const std::function<bool(std::string& bytes)>& edit) {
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
    const ProfileFileState state = ReadFile(target.c_str(), file, info);
    if (state == ProfileFileState::Unusable)
        return false;  // unreadable, too big or not a file: left as it is
    const bool exists = state == ProfileFileState::Read;
    // A file we may not write stays as it is, even where the directory would let us replace it.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (!edit(file)) return false;
    return ReplaceFile(target, file, exists ? &info : nullptr);
}
