// The profile file layer in a web page: each file is one entry of the page's localStorage, named by its path,
// holding its bytes one character each (0 to 255), so that the ranking file keeps the same bytes as
// Karvun.dat on Linux and Windows. localStorage survives reloads and browser restarts and is synchronous,
// which suits the read-modify-write of a save.
#include <emscripten.h>

#include <string>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

// The entry's length in bytes, -1 when there is none, -2 when the storage cannot be used (turned off,
// refused to this page).
EM_JS(int, StoredLength, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value == null ? -1 : value.length;
    } catch (e) {
        return -2;
    }
});

// Copies the entry's bytes to out; false when it changed or went since StoredLength.
EM_JS(int, ReadStored, (const char* key, char* out, int length), {
    var value;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (value == null || value.length != length) return 0;
    for (var i = 0; i < length; i++) {
        var c = value.charCodeAt(i);
        if (c > 255) return 0;  // no entry this layer wrote
        HEAPU8[out + i] = c;
    }
    return 1;
});

// Replaces the entry with length bytes at bytes; false when the storage refuses it (full, turned off).
EM_JS(int, WriteStored, (const char* key, const char* bytes, int length), {
    var parts = [];
    for (var i = 0; i < length; i += 4096) {
        var end = Math.min(length, i + 4096);
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + end)));
    }
    try {
        localStorage.setItem(UTF8ToString(key), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

ProfileFileState ReadProfileFile(const char* path, std::string& bytes) {
    const int length = StoredLength(path);
    if (length == -1) return ProfileFileState::Missing;
    if (length < 0 || static_cast<size_t>(length) > kMaxProfileBytes) return ProfileFileState::Unusable;
    bytes.resize(static_cast<size_t>(length));
    return ReadStored(path, bytes.data(), length) ? ProfileFileState::Read : ProfileFileState::Unusable;
}

ProfileWrite RewriteProfileFile(const char* path,
                                const std::function<ProfileEdit(std::string& bytes, bool exists)>& edit,
                                std::string& why) {
    std::string bytes;
    const ProfileFileState state = ReadProfileFile(path, bytes);
    if (state == ProfileFileState::Unusable) {
        why = "the page's storage cannot be read";
        return ProfileWrite::Failed;
    }
    const ProfileEdit edited = edit(bytes, state == ProfileFileState::Read);
    if (edited == ProfileEdit::Refused) return ProfileWrite::Failed;
    // A save that changes nothing writes nothing.
    if (edited == ProfileEdit::Same && state == ProfileFileState::Read) return ProfileWrite::Unchanged;
    if (bytes.size() > kMaxProfileBytes || !WriteStored(path, bytes.data(), static_cast<int>(bytes.size()))) {
        why = "the page's storage refused it (full, or turned off)";
        return ProfileWrite::Failed;
    }
    return ProfileWrite::Written;
}

// Every lock file is closed with its lock here: none is kept between locks.
void ReleaseProfileLockFiles() {}

// A page's read-modify-write runs whole within one task of its thread, with no other code of the page in
// between: there is no file to lock, the lock never holds a handle, and there is none to wait on.
ProfileLock::ProfileLock(const char*, Mode) {}
ProfileLock::~ProfileLock() {
    static_cast<void>(handle_);
    static_cast<void>(waited_);
    static_cast<void>(ownsFile_);
    static_cast<void>(kept_);
}

LockTry TryLockHandle(std::intptr_t, bool) {
    return LockTry::Failed;
}

bool WaitLockHandle(std::intptr_t, bool) {
    return false;
}

std::intptr_t DuplicateLockHandle(std::intptr_t) {
    return -1;
}

void CloseLockHandle(std::intptr_t) {}
