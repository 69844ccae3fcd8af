// The profile file layer on POSIX systems: whole-file reads and replacements through a temporary beside it.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

// The temporary file of a write sits beside the file as ".<name>.tmp-XXXXXX" (six letters or digits).
constexpr std::string_view kTempInfix = ".tmp-";
constexpr size_t kTempTagLength = 6;

// Reads the whole of a regular file of at most kMaxProfileBytes. A FIFO or device is never waited on. Where
// the file is Unusable, why (when given) says what it is.
ProfileFileState ReadFile(const char* path, std::string& out, struct stat& info, std::string* why) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) return ProfileFileState::Missing;
    std::string problem;
    ProfileFileState state = ProfileFileState::Unusable;
    if (fd < 0 || fstat(fd, &info) != 0) {
        problem = std::string("it cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > kMaxProfileBytes) {
        problem = "it is larger than 1 MiB, more than the game ever writes";
    } else {
        out.resize(static_cast<size_t>(info.st_size) + 1);  // one more, to see a file that grew
        size_t got = 0;
        for (;;) {
            const ssize_t n = read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) {
                out.resize(got);
                state = ProfileFileState::Read;
                break;
            }
            got += static_cast<size_t>(n);
            if (got == out.size()) {
                if (got > kMaxProfileBytes) {
                    problem = "it is larger than 1 MiB, more than the game ever writes";
                    break;
                }
                out.resize(out.size() * 2 < kMaxProfileBytes + 1 ? out.size() * 2 : kMaxProfileBytes + 1);
            }
        }
    }
    if (fd >= 0) close(fd);
    if (why != nullptr && state == ProfileFileState::Unusable) *why = problem;
    return state;
}

// What this process last read or wrote of a few files (the ranking, the settings): a file whose identity is
// unchanged since is not read again. The identity is the inode with its size and its modification and change
// times; the change time of any later write, by any process, is at least the moment the entry was taken (the
// system stamps files from the same coarse clock), so an entry is trusted only where its change time came
// strictly before that moment, and on a file system that keeps whole seconds (no nanoseconds at all) two
// seconds before. A write of a trusted file in the same tick of that clock is then always seen.
struct KnownFile {
    std::string path;
    struct stat info {};
    std::string bytes;
    bool trusted = false;
};
std::vector<KnownFile> g_known;
constexpr size_t kKnownFiles = 4;

timespec CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

KnownFile* FindKnown(const std::string& path) {
    for (KnownFile& known : g_known) {
        if (known.path == path) return &known;
    }
    return nullptr;
}

// Remembers the bytes of the file at path whose identity is info, as they were at `taken` (sampled before
// they were read, or after they were written).
void Remember(const std::string& path, const struct stat& info, std::string_view bytes,
              const timespec& taken) {
    KnownFile* known = FindKnown(path);
    if (known == nullptr) {
        if (g_known.size() >= kKnownFiles) g_known.erase(g_known.begin());
        known = &g_known.emplace_back();
        known->path = path;
    }
    known->info = info;
    known->bytes.assign(bytes);
    timespec margin = info.st_ctim;
    if (margin.tv_nsec == 0) margin.tv_sec += 2;  // whole seconds, or two
    known->trusted = Before(margin, taken);
}

void Forget(const std::string& path) {
    for (auto it = g_known.begin(); it != g_known.end(); ++it) {
        if (it->path == path) {
            g_known.erase(it);
            return;
        }
    }
}

// The bytes of the file at path whose lstat is info (a regular file, not a link): from what this process
// knows of it where nothing has changed it since, else read, and remembered.
ProfileFileState ReadKnown(const std::string& path, const struct stat& named, std::string& out,
                           struct stat& info, std::string* why) {
    if (S_ISREG(named.st_mode)) {
        const KnownFile* known = FindKnown(path);
        if (known != nullptr && known->trusted && SameIdentity(known->info, named)) {
            out = known->bytes;
            info = named;
            return ProfileFileState::Read;
        }
    }
    const timespec taken = CoarseNow();
    const ProfileFileState state = ReadFile(path.c_str(), out, info, why);
    if (state == ProfileFileState::Read) {
        Remember(path, info, out, taken);
    } else {
        Forget(path);
    }
    return state;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // no progress and no reason: give one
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

// The directory part of a path and its last name.
std::string DirOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos) ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string_view NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
}

int Flock(int fd, int operation) {
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A name ".<name>.tmp-XXXXXX" in dir, with a tag not used before by this process.
std::string TempName(const std::string& dir, std::string_view name) {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static uint64_t counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    uint64_t seed = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 32) ^
                    (++counter * 0x9E3779B97F4A7C15u);
    std::string tag(kTempTagLength, '0');
    for (char& c : tag) {
        c = kAlphabet[seed % (sizeof(kAlphabet) - 1)];
        seed /= sizeof(kAlphabet) - 1;
    }
    std::string tempPath = dir;
    tempPath.append("/.").append(name).append(kTempInfix).append(tag);
    return tempPath;
}

// Creates ".<name>.tmp-XXXXXX" in dir, new and exclusive, with the mode the umask allows, and holds an
// exclusive flock on it until it is closed: that lock is how another copy's clean-up tells a temporary in
// flight from one that a killed write left. Where the system allows, the file is made unnamed and locked
// before it gets its name, so that it is never seen unlocked.
int CreateTemp(const std::string& dir, std::string_view name, std::string& tempPath) {
#ifdef O_TMPFILE
    const int unnamed = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
        if (Flock(unnamed, LOCK_EX) == 0) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                tempPath = TempName(dir, name);
                if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    return unnamed;
                }
                if (errno != EEXIST) break;
            }
        }
        close(unnamed);  // no /proc, or a file system that cannot link it: a named file instead
    }
#endif
    tempPath = dir;
    tempPath.append("/.").append(name).append(kTempInfix).append("XXXXXX");
    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    const mode_t mask = umask(0);
    umask(mask);
    if (Flock(fd, LOCK_EX) != 0 || fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        unlink(tempPath.c_str());
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// MENDED(temp-cleanup): removes the temporaries that writes cut short (a process killed between creating and
// renaming one), and only those: a temporary whose flock can be taken is held by no write in flight. Another
// copy's temporary was once removed as well, which lost its save.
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
        const int fd =
            openat(dirfd(d), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        // Still the file that was locked when it is unlinked: a name reused meanwhile is left alone.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && Flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirfd(d), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
            unlinkat(dirfd(d), entry->d_name, 0);
        }
        close(fd);
    }
    closedir(d);
}

// The clean-up, once in each process for each file, at its first rewrite: the temporaries it removes are left
// by writes that were killed, and a process sees the ones left before it started there; its own writes never
// leave one. A file is told by its name and its inode (the same name in another directory, after a change of
// the current one, is another inode); a rewrite by this process moves the record to the new inode, one by
// another process makes the next rewrite look again. A child of fork cleans for itself.
struct Cleaned {
    std::string path;
    dev_t dev;
    ino_t ino;
};
std::vector<Cleaned> g_cleaned;

void RemoveStaleTempsOnce(const std::string& path, const struct stat* info) {
    if (info != nullptr) {
        for (const Cleaned& cleaned : g_cleaned) {
            if (cleaned.path == path && cleaned.dev == info->st_dev && cleaned.ino == info->st_ino) return;
        }
    }
    RemoveStaleTemps(DirOf(path), NameOf(path));
}

void NoteCleaned(const std::string& path, const struct stat& info) {
    for (Cleaned& cleaned : g_cleaned) {
        if (cleaned.path == path) {
            cleaned.dev = info.st_dev;
            cleaned.ino = info.st_ino;
            return;
        }
    }
    if (g_cleaned.size() >= kKnownFiles) g_cleaned.erase(g_cleaned.begin());
    g_cleaned.push_back({path, info.st_dev, info.st_ino});
}

enum class Replaced { Done, Failed, InPlace };

// Whether a temporary can take the old file's place without changing who may use it: the same group and
// mode (and the same owner where we may set it, as root). Part of the in-place save's mend below: the group
// was lost on a replacement by another member of a group-shared file, whose other members could then save
// no more.
bool TakesTheOldPlace(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        return false;
    }
    struct stat now {};
    return fchmod(fd, old.st_mode & 07777) == 0 && fstat(fd, &now) == 0 && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

bool PermissionDenied(int error) {
    return error == EACCES || error == EPERM;
}

// MENDED(atomic-save): replaces the file at path with bytes: a temporary beside it is written, flushed to
// disk and renamed over it, so that a crash or a full disk leaves either the old file or the new one, never a
// part of either. InPlace where the directory lets no temporary be made or renamed over the file, or where
// the temporary could not take the old file's group and mode. Where it is not Done, why says what stopped it.
Replaced ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* old,
                     std::string& why) {
    const std::string dir = DirOf(path);
    const std::string_view name = NameOf(path);
    std::string tempPath;
    const int fd = CreateTemp(dir, name, tempPath);
    if (fd < 0) {
        why = std::strerror(errno);
        return PermissionDenied(errno) ? Replaced::InPlace : Replaced::Failed;
    }
    if (old != nullptr && !TakesTheOldPlace(fd, *old)) {
        why = "its owner, group or mode cannot be kept by a new file";
        unlink(tempPath.c_str());
        close(fd);
        return Replaced::InPlace;
    }
    const bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // Renamed while still open and locked, so that no clean-up takes it for a leftover before.
    const bool renamed = ok && rename(tempPath.c_str(), path.c_str()) == 0;
    if (!renamed) {
        const int error = errno;
        const bool refused = ok && PermissionDenied(error);  // a sticky directory, another user's file
        why = std::strerror(error);
        unlink(tempPath.c_str());
        close(fd);
        return refused ? Replaced::InPlace : Replaced::Failed;
    }
    struct stat now {};
    const bool identified = fstat(fd, &now) == 0;
    const bool closed = close(fd) == 0;
    if (!closed) why = std::strerror(errno);
    if (identified && closed) {
        Remember(path, now, bytes, CoarseNow());
        NoteCleaned(path, now);
    } else {
        Forget(path);
    }
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);  // the rename itself reaches the disk
        close(dirFd);
    }
    return closed ? Replaced::Done : Replaced::Failed;
}

// MENDED(in-place-save): writes the whole of bytes over the file that was read (info), flushed to the disk,
// where it cannot be replaced: in a directory the game may not write, and for a file with several names,
// which all keep naming it. As the Windows profile functions write every file, and as a shell redirect would;
// a crash during the write can leave a part of the new file.
bool WriteInPlace(const std::string& path, std::string_view bytes, const struct stat& info,
                  std::string& why) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat now {};
    bool ok = fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == info.st_dev &&
              now.st_ino == info.st_ino;
    if (!ok) why = "it was replaced meanwhile";
    ok = ok && WriteAll(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    if (!ok && why.empty()) why = std::strerror(errno);
    const bool identified = ok && fstat(fd, &now) == 0;
    const bool closed = close(fd) == 0;
    if (ok && !closed) why = std::strerror(errno);
    if (identified && closed) {
        Remember(path, now, bytes, CoarseNow());
    } else {
        Forget(path);
    }
    return closed && ok;
}

// Whether no other user may write the directory dir: owned by the user running the game or by root, and
// writable by its owner alone. What such a directory holds was put there by one of those two.
bool OnlyTrustedMayWrite(const std::string& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0) return false;
    const uid_t me = geteuid();
    return (info.st_uid == me || info.st_uid == 0) && (info.st_mode & 022) == 0;
}

// Where path leads, following its links as the kernel's protected-symlink rule would: a link is followed
// when the user running the game or root owns it, or when its directory is one that no other user may write
// (owned by that user or by root, writable by its owner alone). A link that fails the test is refused. Each
// link of a chain is tested; a link to nothing leads to the file that writing through it would create.
enum class Resolved { File, Refused, Failed };

// named receives what lstat says of the file reached (st_mode 0 where there is none yet).
Resolved ResolveLinks(const std::string& path, std::string& target, struct stat& named) {
    target = path;
    named = {};
    for (int hop = 0; hop < 40; ++hop) {
        struct stat& link = named;
        if (lstat(target.c_str(), &link) != 0) {
            named = {};
            return errno == ENOENT ? Resolved::File : Resolved::Failed;
        }
        if (!S_ISLNK(link.st_mode)) return Resolved::File;
        const uid_t me = geteuid();
        const bool trusted = link.st_uid == me || link.st_uid == 0 || OnlyTrustedMayWrite(DirOf(target));
        if (!trusted) return Resolved::Refused;
        std::string content(static_cast<size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), content.data(), content.size());
        if (n <= 0 || static_cast<size_t>(n) >= content.size()) {
            if (n >= 0) errno = EIO;  // changed while it was read
            return Resolved::Failed;
        }
        content.resize(static_cast<size_t>(n));
        target = (content.front() == '/') ? content : DirOf(target) + "/" + content;
    }
    errno = ELOOP;
    return Resolved::Failed;  // a loop of links
}

// Opens the lock file beside path, creating it where it is missing; read-only where it may not be written
// (another user's lock file in a shared directory). Never through a link, and never waiting on a FIFO.
int OpenLockFile(const std::string& lockPath) {
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = open(lockPath.c_str(), O_RDWR | flags);
    if (fd >= 0) return fd;
    if (errno == EACCES || errno == EROFS) return open(lockPath.c_str(), O_RDONLY | flags);
    if (errno != ENOENT) return -1;
    return open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
}

}  // namespace

ProfileFileState ReadProfileFile(const char* path, std::string& bytes) {
    std::string target;
    struct stat named {};
    const Resolved resolved = ResolveLinks(path, target, named);
    if (resolved != Resolved::File) return ProfileFileState::Unusable;  // a refused link is not read either
    if (named.st_mode == 0) {
        Forget(target);
        return ProfileFileState::Missing;
    }
    struct stat info {};
    return ReadKnown(target, named, bytes, info, nullptr);
}

ProfileWrite RewriteProfileFile(const char* path,
                                const std::function<ProfileEdit(std::string& bytes, bool exists)>& edit,
                                std::string& why) {
    // MENDED(trusted-links): a link is followed only where it is trusted (see ResolveLinks): the file it
    // names is the one written, and the link stays. A link another user could have planted was followed as
    // well, so that a game run by root could be made to rewrite any file.
    std::string target;
    struct stat named {};
    const Resolved resolved = ResolveLinks(path, target, named);
    if (resolved == Resolved::Refused) {
        why = "a symbolic link that another user could have made";
        return ProfileWrite::Refused;
    }
    if (resolved == Resolved::Failed) {
        why = std::strerror(errno);
        return ProfileWrite::Failed;
    }
    const bool present = named.st_mode != 0;
    RemoveStaleTempsOnce(target, present ? &named : nullptr);
    if (present) NoteCleaned(target, named);

    std::string file;
    struct stat info {};
    ProfileFileState state = ProfileFileState::Missing;
    if (present) {
        state = ReadKnown(target, named, file, info, &why);
    } else {
        Forget(target);
    }
    if (state == ProfileFileState::Unusable)
        return ProfileWrite::Failed;  // unreadable, too big or not a file
    const bool exists = state == ProfileFileState::Read;
    const ProfileEdit edited = edit(file, exists);
    if (edited == ProfileEdit::Refused) return ProfileWrite::Failed;
    // A save that changes nothing writes nothing: no temporary, no flush, the file's times as they were.
    if (edited == ProfileEdit::Same && exists) return ProfileWrite::Unchanged;
    // A file we may not write stays as it is, even where the directory would let us replace it.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        why = std::strerror(errno);
        return ProfileWrite::Failed;
    }
    const bool severalNames = exists && info.st_nlink > 1;
    // MENDED(linked-file-trust): a file of several names is written in place, into every name, only where no
    // other user may write its directory. Elsewhere another user could have linked any file there (where the
    // system lets anyone link another's file), and writing through it would rewrite that file, as root any
    // file.
    if (severalNames && !OnlyTrustedMayWrite(DirOf(target))) {
        why = "a file of several names in a directory that other users may write";
        return ProfileWrite::Refused;
    }
    const Replaced replaced =
        severalNames ? Replaced::InPlace : ReplaceFile(target, file, exists ? &info : nullptr, why);
    if (replaced == Replaced::InPlace && exists) {
        why.clear();
        return WriteInPlace(target, file, info, why) ? ProfileWrite::Written : ProfileWrite::Failed;
    }
    return replaced == Replaced::Done ? ProfileWrite::Written : ProfileWrite::Failed;
}

LockTry TryLockHandle(std::intptr_t handle, bool exclusive) {
    if (Flock(static_cast<int>(handle), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return LockTry::Locked;
    return errno == EWOULDBLOCK ? LockTry::Busy : LockTry::Failed;
}

bool WaitLockHandle(std::intptr_t handle, bool exclusive) {
    return Flock(static_cast<int>(handle), exclusive ? LOCK_EX : LOCK_SH) == 0;
}

std::intptr_t DuplicateLockHandle(std::intptr_t handle) {
    const int copy = fcntl(static_cast<int>(handle), F_DUPFD_CLOEXEC, 0);
    return copy < 0 ? -1 : copy;
}

void CloseLockHandle(std::intptr_t handle) {
    close(static_cast<int>(handle));
}

// The lock files this process keeps open between its saves, so that a save locks and unlocks an open file
// instead of opening, checking and removing one each time. The last copy of the game to end removes the file
// (at exit, where it can take it alone); a copy that finds its kept file removed or replaced by another opens
// the new one.
namespace {

struct KeptLockFile {
    std::string path;
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    bool inUse =
        false;  // held by a ProfileLock now; a second lock of the same file in this process opens its own
};
std::vector<KeptLockFile> g_keptLocks;

KeptLockFile* FindKept(const std::string& path) {
    for (KeptLockFile& kept : g_keptLocks) {
        if (kept.path == path) return &kept;
    }
    return nullptr;
}

void DropKept(const std::string& path) {
    for (auto it = g_keptLocks.begin(); it != g_keptLocks.end(); ++it) {
        if (it->path == path) {
            close(it->fd);
            g_keptLocks.erase(it);
            return;
        }
    }
}

// A child of fork shares its parent's open files, and with them their locks: it opens its own.
void ForgetKeptLocksInChild() {
    for (const KeptLockFile& kept : g_keptLocks)
        close(kept.fd);
    g_keptLocks.clear();
    g_cleaned.clear();
}

void RemoveKeptLockFilesAtExit() {
    ReleaseProfileLockFiles();
}

void Keep(const std::string& path, int fd) {
    static const bool registered = [] {
        pthread_atfork(nullptr, nullptr, ForgetKeptLocksInChild);
        std::atexit(RemoveKeptLockFilesAtExit);
        return true;
    }();
    (void)registered;
    struct stat held {};
    if (g_keptLocks.size() >= kKnownFiles || fstat(fd, &held) != 0) return;
    g_keptLocks.push_back({path, fd, held.st_dev, held.st_ino, true});
}

}  // namespace

void ReleaseProfileLockFiles() {
    for (auto it = g_keptLocks.begin(); it != g_keptLocks.end();) {
        if (it->inUse) {
            ++it;
            continue;
        }
        struct stat named {};
        // Removed only while no other copy holds or waits for it, and only while the name is still this file.
        if (Flock(it->fd, LOCK_EX | LOCK_NB) == 0 && lstat(it->path.c_str(), &named) == 0 &&
            named.st_dev == it->dev && named.st_ino == it->ino) {
            unlink(it->path.c_str());
        }
        close(it->fd);
        it = g_keptLocks.erase(it);
    }
}

// A lock file that the last holder removes needs one check: after the lock is taken, the name must still be
// that file, or the file was removed (and perhaps made anew) meanwhile and the lock is taken again.
ProfileLock::ProfileLock(const char* path, Mode mode) {
    if (path == nullptr || *path == '\0') return;
    const std::string file = path;
    lockPath_ = DirOf(file);
    lockPath_.append("/.").append(NameOf(file)).append(".lock");
    const bool exclusive = mode == Mode::Exclusive;
    if (KeptLockFile* kept = FindKept(lockPath_); kept != nullptr && !kept->inUse) {
        const LockWait locked = LockWithin(kept->fd, exclusive, lockPath_.c_str(), waited_);
        if (locked == LockWait::TimedOut || locked == LockWait::Ended) {
            DropKept(lockPath_);  // a wait given up on may still take the lock through it: never used again
            return;               // on without the lock, as said
        }
        struct stat named {};
        if (locked == LockWait::Locked && lstat(lockPath_.c_str(), &named) == 0 &&
            named.st_ino == kept->ino && named.st_dev == kept->dev) {
            kept->inUse = true;
            handle_ = kept->fd;
            ownsFile_ = true;
            kept_ = true;
            return;
        }
        if (locked == LockWait::Locked) Flock(kept->fd, LOCK_UN);
        if (waited_ != -1) close(static_cast<int>(waited_));
        waited_ = -1;
        DropKept(lockPath_);  // removed or replaced by another copy: the name's file is opened below
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = OpenLockFile(lockPath_);
        if (fd < 0) {
            if (errno == ENOENT || errno == EEXIST) continue;  // removed or made between two opens
            break;
        }
        const LockWait locked = LockWithin(fd, exclusive, lockPath_.c_str(), waited_);
        if (locked == LockWait::TimedOut || locked == LockWait::Ended) {
            close(fd);
            return;  // on without the lock, as said
        }
        struct stat held {};
        struct stat named {};
        if (locked != LockWait::Locked || fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            Release(fd);
            break;
        }
        if (lstat(lockPath_.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev) {
            handle_ = fd;
            ownsFile_ = true;
            if (FindKept(lockPath_) == nullptr) {
                Keep(lockPath_, fd);
                kept_ = FindKept(lockPath_) != nullptr;
            }
            return;
        }
        Release(fd);
    }
    // No lock file can be made here (a directory the game may not write): the profile file itself is locked,
    // as every copy that cannot make one does. Its writes then go in place and keep the file.
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        LockWithin(fd, exclusive, path, waited_) != LockWait::Locked) {
        Release(fd);
        return;
    }
    handle_ = fd;
}

void ProfileLock::Release(std::intptr_t handle) {
    close(static_cast<int>(handle));
    if (waited_ != -1) close(static_cast<int>(waited_));
    waited_ = -1;
}

ProfileLock::~ProfileLock() {
    if (handle_ < 0) return;
    const int fd = static_cast<int>(handle_);
    if (kept_) {
        // The lock goes, the file stays open for the next save; a lock taken through the second handle of a
        // wait is the same open file's and goes with it.
        Flock(fd, LOCK_UN);
        if (waited_ != -1) close(static_cast<int>(waited_));
        waited_ = -1;
        if (KeptLockFile* kept = FindKept(lockPath_); kept != nullptr && kept->fd == fd) kept->inUse = false;
        return;
    }
    // The lock file goes when no one else holds it or waits: only under an exclusive lock, so that every
    // holder can check its name as above. A shared holder that cannot have one leaves it to another.
    if (ownsFile_ && Flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(lockPath_.c_str());
    Release(fd);
}
