// The profile file layer on Windows: binary whole-file reads and replacements through a temporary beside it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

// The temporary file of a write sits beside the file as ".<name>.tmp-XXXXXX" (six letters or digits).
constexpr std::wstring_view kTempInfix = L".tmp-";
constexpr size_t kTempTagLength = 6;

// A UTF-8 name as the wide file functions take it; empty for a malformed one.
std::wstring Widen(const char* path) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length) != length) {
        return std::wstring();
    }
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    bool Close() {
        const bool ok = !Valid() || CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Reads the whole of a disk file of at most kMaxProfileBytes, in binary: CR LF and Ctrl-Z are bytes like
// any other. Other programs may read, write, rename or delete the file meanwhile, as with any text file.
ProfileFileState ReadFileWhole(const std::wstring& path, std::string& out) {
    Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        return IsMissing(GetLastError()) ? ProfileFileState::Missing : ProfileFileState::Unusable;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.Get()) != FILE_TYPE_DISK || GetFileInformationByHandle(file.Get(), &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || info.nFileSizeHigh != 0 ||
        info.nFileSizeLow > kMaxProfileBytes) {
        return ProfileFileState::Unusable;
    }
    out.resize(static_cast<size_t>(info.nFileSizeLow) + 1);  // one more, to see a file that grew
    size_t got = 0;
    for (;;) {
        DWORD n = 0;
        if (ReadFile(file.Get(), out.data() + got, static_cast<DWORD>(out.size() - got), &n, nullptr) == 0) {
            return ProfileFileState::Unusable;
        }
        if (n == 0) {
            out.resize(got);
            return ProfileFileState::Read;
        }
        got += n;
        if (got == out.size()) {
            if (got > kMaxProfileBytes) return ProfileFileState::Unusable;
            out.resize(out.size() * 2 < kMaxProfileBytes + 1 ? out.size() * 2 : kMaxProfileBytes + 1);
        }
    }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        const DWORD chunk = bytes.size() < 0x10000000u ? static_cast<DWORD>(bytes.size()) : 0x10000000u;
        if (WriteFile(file, bytes.data(), chunk, &n, nullptr) == 0 || n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

bool IsTempTag(std::wstring_view tag) {
    if (tag.size() != kTempTagLength) return false;
    for (const wchar_t c : tag) {
        const bool alnum = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        if (!alnum) return false;
    }
    return true;
}

// Creates ".<name>.tmp-XXXXXX" in dir, new and exclusive. It is shared with no one while it is open, so
// that no other copy's clean-up can delete it before it is moved into place.
HANDLE CreateTemp(const std::wstring& dir, std::wstring_view name, std::wstring& tempPath) {
    static constexpr wchar_t kAlphabet[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        uint64_t seed = static_cast<uint64_t>(now.QuadPart) ^
                        (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                        (++counter * 0x9E3779B97F4A7C15u);
        std::wstring tag(kTempTagLength, L'0');
        for (wchar_t& c : tag) {
            c = kAlphabet[seed % (sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1)];
            seed /= sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
        }
        tempPath = dir;
        tempPath.append(L".").append(name).append(kTempInfix).append(tag);
        const HANDLE file = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Removes the temporaries a write cut short. One that another copy holds open cannot be deleted, and stays.
void RemoveStaleTemps(const std::wstring& dir, std::wstring_view name) {
    std::wstring pattern = dir;
    pattern.append(L".").append(name).append(kTempInfix).append(L"*");
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const size_t prefixLength = 1 + name.size() + kTempInfix.size();
    do {
        const std::wstring_view entry = found.cFileName;
        if (entry.size() != prefixLength + kTempTagLength || !IsTempTag(entry.substr(prefixLength)) ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
            continue;
        }
        DeleteFileW((dir + std::wstring(entry)).c_str());
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
}

enum class Replaced { Done, Failed, InPlace };

// Replaces the file at path with bytes: a temporary beside it is written, flushed to disk and moved over
// it, so that a crash or a full disk leaves either the old file or the new one, never a part of either.
// InPlace where the directory lets no temporary be made.
Replaced ReplaceWhole(const std::wstring& path, std::string_view bytes) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring dir = (slash == std::wstring::npos) ? std::wstring() : path.substr(0, slash + 1);
    const std::wstring_view name =
        std::wstring_view(path).substr(slash == std::wstring::npos ? 0 : slash + 1);
    std::wstring tempPath;
    Handle temp(CreateTemp(dir, name, tempPath));
    if (!temp.Valid()) return GetLastError() == ERROR_ACCESS_DENIED ? Replaced::InPlace : Replaced::Failed;
    bool ok = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get()) != 0;
    ok = temp.Close() && ok;
    ok = ok &&
         MoveFileExW(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) {
        DeleteFileW(tempPath.c_str());
        return Replaced::Failed;
    }
    RemoveStaleTemps(dir, name);
    return Replaced::Done;
}

// Writes the whole of bytes over the file, flushed to the disk, where it cannot be replaced: in a directory
// the game may not write, for a file with several names, and through a link, which all keep naming it.
bool WriteInPlace(const std::wstring& path, std::string_view bytes) {
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK) return false;
    bool ok =
        WriteAll(file.Get(), bytes) && SetEndOfFile(file.Get()) != 0 && FlushFileBuffers(file.Get()) != 0;
    return file.Close() && ok;
}

// Whether the file at path must be written in place: it has several names, or it is reached through a link.
bool NeedsInPlace(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return true;
    Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    return file.Valid() && GetFileInformationByHandle(file.Get(), &info) != 0 && info.nNumberOfLinks > 1;
}

}  // namespace

ProfileFileState ReadProfileFile(const char* path, std::string& bytes) {
    const std::wstring wide = Widen(path);
    if (wide.empty()) return ProfileFileState::Unusable;
    return ReadFileWhole(wide, bytes);
}

ProfileWrite RewriteProfileFile(const char* path, const std::function<bool(std::string& bytes)>& edit) {
    const std::wstring wide = Widen(path);
    if (wide.empty()) return ProfileWrite::Failed;
    std::string file;
    const ProfileFileState state = ReadFileWhole(wide, file);
    if (state == ProfileFileState::Unusable)
        return ProfileWrite::Failed;  // unreadable, too big or not a file
    const bool exists = state == ProfileFileState::Read;
    if (exists) {
        // A read-only file stays as it is, though the directory would let us replace it.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return ProfileWrite::Failed;
        }
    }
    if (!edit(file)) return ProfileWrite::Failed;
    const Replaced replaced = (exists && NeedsInPlace(wide)) ? Replaced::InPlace : ReplaceWhole(wide, file);
    if (replaced == Replaced::InPlace && exists) {
        return WriteInPlace(wide, file) ? ProfileWrite::Written : ProfileWrite::Failed;
    }
    return replaced == Replaced::Done ? ProfileWrite::Written : ProfileWrite::Failed;
}

namespace {

// Locks a range far past any profile file's end: a lock on Windows binds reads and writes of the bytes it
// covers, and these are bytes no one reads.
constexpr DWORD kLockOffsetHigh = 0x40000000u;

bool LockHandle(HANDLE file, ProfileLock::Mode mode) {
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = (mode == ProfileLock::Mode::Exclusive) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    return LockFileEx(file, flags, 0, 1, 0, &where) != 0;
}

}  // namespace

// The lock file is deleted by the system when its last holder closes it. While that is pending it cannot
// be opened, so an open that is refused on an existing lock file is tried again a little later (for a few
// seconds at most: a lock file that stays refused is one we may not open).
ProfileLock::ProfileLock(const char* path, Mode mode) {
    if (path == nullptr || *path == '\0') return;
    const std::wstring wide = Widen(path);
    if (wide.empty()) return;
    const size_t slash = wide.find_last_of(L"\\/");
    std::wstring lockPath = (slash == std::wstring::npos) ? std::wstring() : wide.substr(0, slash + 1);
    lockPath.append(L".").append(wide.substr(slash == std::wstring::npos ? 0 : slash + 1)).append(L".lock");
    for (int attempt = 0; attempt < 200; ++attempt) {
        const HANDLE file =
            CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            if (LockHandle(file, mode)) {
                handle_ = reinterpret_cast<std::intptr_t>(file);
                ownsFile_ = true;
                return;
            }
            CloseHandle(file);
            break;
        }
        if (GetLastError() != ERROR_ACCESS_DENIED ||
            GetFileAttributesW(lockPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            break;
        }
        Sleep(1);
    }
    // No lock file can be made here: the profile file itself is locked, as every copy that cannot make one
    // does.
    const HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    if (GetFileType(file) != FILE_TYPE_DISK || !LockHandle(file, mode)) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

ProfileLock::~ProfileLock() {
    if (handle_ == -1) return;
    CloseHandle(reinterpret_cast<HANDLE>(handle_));  // the lock goes with the handle
}
