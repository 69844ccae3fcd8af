// The profile file layer in a web page: each file is one entry of the page's localStorage, named by its path,
// holding its bytes one character each (0 to 255), so that the ranking file keeps the same bytes as
// Karvun.dat on Linux and Windows. localStorage survives reloads and browser restarts and is synchronous,
// which suits the read-modify-write of a save.
#include <emscripten.h>

#include <cstring>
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

// Copies the entry's bytes to out: 1, or 0 when it changed or went since StoredLength. A character this layer
// never writes (above 255: a stray edit, another program's) is left out: then -2 - the bytes copied.
EM_JS(int, ReadStored, (const char* key, char* out, int length), {
    var value;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (value == null || value.length != length) return 0;
    var kept = 0;
    for (var i = 0; i < length; i++) {
        var c = value.charCodeAt(i);
        if (c > 255) continue;
        HEAPU8[out + kept++] = c;
    }
    return kept == length ? 1 : -kept - 2;
});

// Replaces the entry with length bytes at bytes; false when the storage refuses it (full, turned off), which
// the page says once. A write of the ranking is the game's ranking of its score: the page's entry of its
// score unranked goes with it (backends/web/storage_library.js).
EM_JS(int, WriteStored, (const char* key, const char* bytes, int length), {
    var parts = [];
    for (var i = 0; i < length; i += 4096) {
        var end = Math.min(length, i + 4096);
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + end)));
    }
    var name = UTF8ToString(key);
    var storage = typeof window == "object" ? window.karvunStorage : undefined;
    try {
        localStorage.setItem(name, parts.join(""));
    } catch (e) {
        if (storage) storage.failedWrite(name, e);
        return 0;
    }
    if (storage) {
        storage.wrote = true;
        if (name == storage.rankingKey) storage.wroteRanking();
    }
    return 1;
});

// Reads the entry; repaired is set when characters had to be left out of it.
ProfileFileState ReadEntry(const char* path, std::string& bytes, bool& repaired) {
    repaired = false;
    const int length = StoredLength(path);
    if (length == -1) return ProfileFileState::Missing;
    if (length < 0 || static_cast<size_t>(length) > kMaxProfileBytes) return ProfileFileState::Unusable;
    bytes.resize(static_cast<size_t>(length));
    const int read = ReadStored(path, bytes.data(), length);
    if (read == 0) return ProfileFileState::Unusable;
    if (read < 0) {
        bytes.resize(static_cast<size_t>(-read - 2));
        repaired = true;
    }
    return ProfileFileState::Read;
}

}  // namespace

// An entry holding characters the page never writes is read for the bytes in it (the good scores stay good),
// and written anew, without them, at its next save.
ProfileFileState ReadProfileFile(const char* path, std::string& bytes) {
    bool repaired = false;
    return ReadEntry(path, bytes, repaired);
}

ProfileWrite RewriteProfileFile(const char* path,
                                const std::function<ProfileEdit(std::string& bytes, bool exists)>& edit,
                                std::string& why) {
    std::string bytes;
    bool repaired = false;
    const ProfileFileState state = ReadEntry(path, bytes, repaired);
    if (state == ProfileFileState::Unusable) {
        why = "the page's storage cannot be read";
        return ProfileWrite::Failed;
    }
    const ProfileEdit edited = edit(bytes, state == ProfileFileState::Read);
    if (edited == ProfileEdit::Refused) return ProfileWrite::Failed;
    // A save that changes nothing writes nothing.
    if (edited == ProfileEdit::Same && state == ProfileFileState::Read && !repaired)
        return ProfileWrite::Unchanged;
    if (bytes.size() > kMaxProfileBytes || !WriteStored(path, bytes.data(), static_cast<int>(bytes.size()))) {
        why = "the page's storage refused it (full, or turned off)";
        return ProfileWrite::Failed;
    }
    return ProfileWrite::Written;
}

// Every lock file is closed with its lock here: none is kept between locks.
void ReleaseProfileLockFiles() {}

// The storage lock across the pages of the game (backends/web/storage_library.js): the program sleeps until
// it has it. Only the ranking's saves and reads take it: the game makes them from its own loop, where the
// program may sleep. Every other save (the settings, today's scores) is made from the page's events or the
// game's hooks, where it cannot, and writes only keys of its own in one entry.
extern "C" void karvun_storage_lock();
extern "C" void karvun_storage_unlock();

namespace {
constexpr const char* kLockedEntry = "Karvun.dat";
}  // namespace

ProfileLock::ProfileLock(const char* path, Mode) {
    if (path == nullptr || std::strcmp(path, kLockedEntry) != 0) return;
    karvun_storage_lock();
    handle_ = 1;
}

ProfileLock::~ProfileLock() {
    static_cast<void>(waited_);
    static_cast<void>(ownsFile_);
    static_cast<void>(kept_);
    if (handle_ == 1) karvun_storage_unlock();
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
