// The profile file layer on Windows: binary whole-file reads and replacements through a temporary beside it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// The system's words for an error, in UTF-8, without the closing full stop and line break.
std::string SystemWhy(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string why;
    if (length != 0 && text != nullptr) {
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        why.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
        if (bytes > 0) {
            WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), why.data(), bytes, nullptr,
                                nullptr);
        }
    }
    if (text != nullptr) LocalFree(text);
    while (!why.empty() &&
           (why.back() == '\n' || why.back() == '\r' || why.back() == ' ' || why.back() == '.'))
        why.pop_back();
    return why.empty() ? "error " + std::to_string(error) : why;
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

// A file that another copy is reading, or replacing, refuses an open or a move over it for a moment: a
// sharing violation, or access denied while a replacement is pending (and, under Wine, while any handle
// of the file is open). Such a refusal is waited out up to a deadline in time, which holds however loaded
// the machine is, as a count of tries does not; a refusal that outlasts it is a real one.
constexpr ULONGLONG kBusyFileWaitMs = 2000;

class BusyFileWait {
public:
    // True, after a short sleep, when the refusal is one to wait out and the deadline has not passed.
    bool Again(DWORD error) {
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return false;
        if (GetTickCount64() - start_ >= kBusyFileWaitMs) return false;
        Sleep(1);
        return true;
    }

private:
    ULONGLONG start_ = GetTickCount64();
};

// Opens an existing file for reading with every sharing, so that no reader keeps a writer from replacing
// it, and waits out a moment's refusal.
HANDLE OpenForReading(const std::wstring& path) {
    BusyFileWait wait;
    for (;;) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (!wait.Again(error)) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE;
        }
    }
}

// Reads the whole of a disk file of at most kMaxProfileBytes, in binary: CR LF and Ctrl-Z are bytes like
// any other. Other programs may read, write, rename or delete the file meanwhile, as with any text file.
// Where the file is Unusable, why (when given) says what it is.
ProfileFileState ReadFileWhole(const std::wstring& path, std::string& out, std::string* why) {
    std::string problem;
    const ProfileFileState state = [&] {
        Handle file(OpenForReading(path));
        if (!file.Valid()) {
            const DWORD error = GetLastError();
            if (IsMissing(error)) return ProfileFileState::Missing;
            problem = "it cannot be read: " + SystemWhy(error);
            return ProfileFileState::Unusable;
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(file.Get()) != FILE_TYPE_DISK || GetFileInformationByHandle(file.Get(), &info) == 0 ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            problem = "it is not a regular file";
            return ProfileFileState::Unusable;
        }
        if (info.nFileSizeHigh != 0 || info.nFileSizeLow > kMaxProfileBytes) {
            problem = "it is larger than 1 MiB, more than the game ever writes";
            return ProfileFileState::Unusable;
        }
        out.resize(static_cast<size_t>(info.nFileSizeLow) + 1);  // one more, to see a file that grew
        size_t got = 0;
        for (;;) {
            DWORD n = 0;
            if (ReadFile(file.Get(), out.data() + got, static_cast<DWORD>(out.size() - got), &n, nullptr) ==
                0) {
                problem = "it cannot be read: " + SystemWhy(GetLastError());
                return ProfileFileState::Unusable;
            }
            if (n == 0) {
                out.resize(got);
                return ProfileFileState::Read;
            }
            got += n;
            if (got == out.size()) {
                if (got > kMaxProfileBytes) {
                    problem = "it is larger than 1 MiB, more than the game ever writes";
                    return ProfileFileState::Unusable;
                }
                out.resize(out.size() * 2 < kMaxProfileBytes + 1 ? out.size() * 2 : kMaxProfileBytes + 1);
            }
        }
    }();
    if (why != nullptr && state == ProfileFileState::Unusable) *why = problem;
    return state;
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

// Creates ".<name>.tmp-XXXXXX" in dir, new and exclusive. While it is open, others may read it but neither
// write nor delete it, so that no other copy's clean-up can take it before it is moved into place; it is
// moved through its own handle (hence the right to delete), so that it stays open until it is in place.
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
        const HANDLE file = CreateFileW(tempPath.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

// The clean-up, once in each process for each file, at its first rewrite: the temporaries it removes are left
// by writes that were killed, and a process sees the ones left before it started there; its own writes never
// leave one. A file is told by its whole name.
void RemoveStaleTempsOnce(const std::wstring& path) {
    static std::vector<std::wstring> cleaned;
    std::wstring whole(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    if (length >= whole.size()) {
        whole.resize(length);
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    }
    whole.resize(length < whole.size() ? length : 0);
    if (whole.empty()) whole = path;
    if (std::find(cleaned.begin(), cleaned.end(), whole) != cleaned.end()) return;
    cleaned.push_back(whole);
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring dir = (slash == std::wstring::npos) ? std::wstring() : path.substr(0, slash + 1);
    RemoveStaleTemps(dir, std::wstring_view(path).substr(slash == std::wstring::npos ? 0 : slash + 1));
}

// FileRenameInfoEx and its flags, as Windows 10 defines them (named here: older headers lack them).
constexpr FILE_INFO_BY_HANDLE_CLASS kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// Moves the open temporary over path (or to it), through the temporary's own handle. Another copy that
// holds path open (reading it, or in the moment its own move and close take) makes the move fail for that
// moment: it is tried again until the busy file's deadline.
bool MoveOver(HANDLE temp, const std::wstring& path, DWORD& error) {
    std::wstring whole(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    if (length >= whole.size()) {
        whole.resize(length);
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    }
    if (length == 0 || length >= whole.size()) {
        error = GetLastError();
        return false;
    }
    whole.resize(length);
    const std::wstring name = L"\\??\\" + whole;  // the system's own form of a whole name
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    // First with POSIX semantics (Windows 10 and later, on NTFS): the move then replaces the file even while
    // others hold it open, as long as they share its deletion, as every reader here does. Where the system
    // or the volume does not know them, the plain move, which must wait until no one holds the file.
    static bool posixMove = true;
    BusyFileWait wait;
    for (;;) {
        if (posixMove) {
            const DWORD flags = kRenameReplaceIfExists | kRenamePosixSemantics;
            std::memcpy(buffer.data(), &flags, sizeof flags);  // Flags shares its place with ReplaceIfExists
            if (SetFileInformationByHandle(temp, kFileRenameInfoEx, rename,
                                           static_cast<DWORD>(buffer.size())) != 0) {
                return true;
            }
            error = GetLastError();
            if (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
                error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED) {
                posixMove = false;
                const DWORD replace = 0;
                std::memcpy(buffer.data(), &replace, sizeof replace);
                rename->ReplaceIfExists = TRUE;
                continue;
            }
        } else {
            if (SetFileInformationByHandle(temp, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) !=
                0) {
                return true;
            }
            error = GetLastError();
        }
        if (!wait.Again(error)) return false;
    }
}

enum class Replaced { Done, Failed, InPlace };

// Replaces the file at path with bytes: a temporary beside it is written, flushed to disk and moved over
// it, so that a crash or a full disk leaves either the old file or the new one, never a part of either.
// InPlace where the directory lets no temporary be made. Where it is not Done, why says what stopped it.
Replaced ReplaceWhole(const std::wstring& path, std::string_view bytes, std::string& why) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring dir = (slash == std::wstring::npos) ? std::wstring() : path.substr(0, slash + 1);
    const std::wstring_view name =
        std::wstring_view(path).substr(slash == std::wstring::npos ? 0 : slash + 1);
    std::wstring tempPath;
    Handle temp(CreateTemp(dir, name, tempPath));
    if (!temp.Valid()) {
        const DWORD error = GetLastError();
        why = SystemWhy(error);
        return error == ERROR_ACCESS_DENIED ? Replaced::InPlace : Replaced::Failed;
    }
    DWORD error = 0;
    bool ok = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get()) != 0;
    if (!ok) error = GetLastError();
    // Moved while still open, so that no clean-up can take it for a leftover before.
    ok = ok && MoveOver(temp.Get(), path, error);
    if (!ok) {
        why = SystemWhy(error);
        FILE_DISPOSITION_INFO gone{};
        gone.DeleteFile = TRUE;  // no one else may delete it: it goes when it is closed
        SetFileInformationByHandle(temp.Get(), FileDispositionInfo, &gone, sizeof gone);
        return Replaced::Failed;
    }
    if (!temp.Close()) {
        why = SystemWhy(GetLastError());
        return Replaced::Failed;
    }
    return Replaced::Done;
}

// Writes the whole of bytes over the file, flushed to the disk, where it cannot be replaced: in a directory
// the game may not write, for a file with several names, and through a link, which all keep naming it.
bool WriteInPlace(const std::wstring& path, std::string_view bytes, std::string& why) {
    BusyFileWait wait;
    HANDLE opened = INVALID_HANDLE_VALUE;
    while ((opened = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) == INVALID_HANDLE_VALUE &&
           wait.Again(GetLastError())) {
    }
    Handle file(opened);
    if (!file.Valid()) {
        why = SystemWhy(GetLastError());
        return false;
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        why = "it is not a regular file";
        return false;
    }
    bool ok =
        WriteAll(file.Get(), bytes) && SetEndOfFile(file.Get()) != 0 && FlushFileBuffers(file.Get()) != 0;
    if (!ok) why = SystemWhy(GetLastError());
    const bool closed = file.Close();
    if (ok && !closed) why = SystemWhy(GetLastError());
    return closed && ok;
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
    return ReadFileWhole(wide, bytes, nullptr);
}

ProfileWrite RewriteProfileFile(const char* path,
                                const std::function<ProfileEdit(std::string& bytes, bool exists)>& edit,
                                std::string& why) {
    const std::wstring wide = Widen(path);
    if (wide.empty()) {
        why = "the name is not UTF-8";
        return ProfileWrite::Failed;
    }
    RemoveStaleTempsOnce(wide);
    std::string file;
    const ProfileFileState state = ReadFileWhole(wide, file, &why);
    if (state == ProfileFileState::Unusable)
        return ProfileWrite::Failed;  // unreadable, too big or not a file
    const bool exists = state == ProfileFileState::Read;
    const ProfileEdit edited = edit(file, exists);
    if (edited == ProfileEdit::Refused) return ProfileWrite::Failed;
    // A save that changes nothing writes nothing: no temporary, no flush, the file's times as they were.
    if (edited == ProfileEdit::Same && exists) return ProfileWrite::Unchanged;
    if (exists) {
        // A read-only file stays as it is, though the directory would let us replace it.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            why = SystemWhy(GetLastError());
            return ProfileWrite::Failed;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            why = "the file is read-only";
            return ProfileWrite::Failed;
        }
    }
    const Replaced replaced =
        (exists && NeedsInPlace(wide)) ? Replaced::InPlace : ReplaceWhole(wide, file, why);
    if (replaced == Replaced::InPlace && exists) {
        why.clear();
        return WriteInPlace(wide, file, why) ? ProfileWrite::Written : ProfileWrite::Failed;
    }
    return replaced == Replaced::Done ? ProfileWrite::Written : ProfileWrite::Failed;
}

namespace {

// Locks a range far past any profile file's end: a lock on Windows binds reads and writes of the bytes it
// covers, and these are bytes no one reads.
constexpr DWORD kLockOffsetHigh = 0x40000000u;

bool LockRange(HANDLE file, bool exclusive, bool wait) {
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(file, flags, 0, 1, 0, &where) != 0;
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

LockTry TryLockHandle(std::intptr_t handle, bool exclusive) {
    if (LockRange(AsHandle(handle), exclusive, false)) return LockTry::Locked;
    return GetLastError() == ERROR_LOCK_VIOLATION ? LockTry::Busy : LockTry::Failed;
}

bool WaitLockHandle(std::intptr_t handle, bool exclusive) {
    return LockRange(AsHandle(handle), exclusive, true);
}

std::intptr_t DuplicateLockHandle(std::intptr_t handle) {
    HANDLE copy = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), AsHandle(handle), GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS) == 0) {
        return -1;
    }
    return reinterpret_cast<std::intptr_t>(copy);
}

void CloseLockHandle(std::intptr_t handle) {
    CloseHandle(AsHandle(handle));
}

// Every lock file is closed with its lock here: none is kept between locks.
void ReleaseProfileLockFiles() {}

// The lock file is deleted by the system when its last holder closes it. While that is pending it cannot
// be opened, so an open that is refused on an existing lock file is tried again a little later (until the
// busy file's deadline: a lock file that stays refused is one we may not open).
ProfileLock::ProfileLock(const char* path, Mode mode) {
    if (path == nullptr || *path == '\0') return;
    const std::wstring wide = Widen(path);
    if (wide.empty()) return;
    const size_t slash = wide.find_last_of(L"\\/");
    std::wstring lockPath = (slash == std::wstring::npos) ? std::wstring() : wide.substr(0, slash + 1);
    lockPath.append(L".").append(wide.substr(slash == std::wstring::npos ? 0 : slash + 1)).append(L".lock");
    const std::string file = path;
    const size_t fileSlash = file.find_last_of("\\/");
    lockPath_ = (fileSlash == std::string::npos) ? std::string() : file.substr(0, fileSlash + 1);
    lockPath_.append(".")
        .append(file.substr(fileSlash == std::string::npos ? 0 : fileSlash + 1))
        .append(".lock");
    const bool exclusive = mode == Mode::Exclusive;
    BusyFileWait wait;
    for (;;) {
        const HANDLE lockFile =
            CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (lockFile != INVALID_HANDLE_VALUE) {
            const auto handle = reinterpret_cast<std::intptr_t>(lockFile);
            const LockWait locked = LockWithin(handle, exclusive, lockPath_.c_str(), waited_);
            if (locked == LockWait::Locked) {
                handle_ = handle;
                ownsFile_ = true;
                return;
            }
            CloseHandle(lockFile);
            if (locked != LockWait::Failed) return;  // on without the lock, as said
            break;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED || GetFileAttributesW(lockPath.c_str()) == INVALID_FILE_ATTRIBUTES ||
            !wait.Again(error)) {
            break;
        }
    }
    // No lock file can be made here: the profile file itself is locked, as every copy that cannot make one
    // does.
    const HANDLE profile =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (profile == INVALID_HANDLE_VALUE) return;
    const auto handle = reinterpret_cast<std::intptr_t>(profile);
    if (GetFileType(profile) != FILE_TYPE_DISK ||
        LockWithin(handle, exclusive, path, waited_) != LockWait::Locked) {
        Release(handle);
        return;
    }
    handle_ = handle;
}

void ProfileLock::Release(std::intptr_t handle) {
    CloseHandle(AsHandle(handle));
    if (waited_ != -1) CloseHandle(AsHandle(waited_));
    waited_ = -1;
}

ProfileLock::~ProfileLock() {
    if (handle_ == -1) return;
    Release(handle_);  // the lock goes with the last handle
}
