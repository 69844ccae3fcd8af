// Reading and writing keys of an INI-style profile file, as the Windows profile functions do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Copies the value of key in section into buffer (at most size - 1 characters, terminated), or the default
// when the file, the section or the key is missing. Returns the number of characters copied.
size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path);

// Reads several keys of one section from one reading of the file, as that many ReadProfileString calls
// would if nothing wrote the file in between: buffers[i] (of size bytes each) receives keys[i]. Returns
// false when the file is missing or unusable, in which case every buffer holds the default.
bool ReadProfileStrings(const char* section, const char* const* keys, const char* defaultValue,
                        char* const* buffers, size_t size, size_t count, const char* path);

// The whole of a profile file as the reader takes it (at most 1 MiB, a regular file, no link the system does
// not trust); false, with bytes empty, when there is none to read.
bool ReadProfileBytes(const char* path, std::string& bytes);

// As ReadProfileStrings, from the bytes of a profile file already in memory.
void ReadProfileStringsFrom(std::string_view file, const char* section, const char* const* keys,
                            const char* defaultValue, char* const* buffers, size_t size, size_t count);

// The bytes of a profile file with several keys of one section set, as WriteProfileStrings would write them.
std::string WithProfileStrings(std::string_view file, const char* section, const char* const* keys,
                               const char* const* values, size_t count);

// Sets several keys of one section, as that many single writes of the Windows profile functions would, in
// one replacement of the file: the file, the section and the keys are created as needed, every other line
// stays as it was, and either every key is written or the file stays as it was. Where that gives the bytes
// the file holds already, nothing is written. Returns false when it could not be written, with why (when
// given) saying what stopped it, in a few words.
bool WriteProfileStrings(const char* section, const char* const* keys, const char* const* values,
                         size_t count, const char* path, std::string* why = nullptr);

// As WriteProfileStrings, with the values made from the file as it is now, in one reading of it: values gets
// the file's bytes (empty, and exists false, where there is none) and sets texts[0] to texts[count - 1];
// where the file cannot be read at all, it is not called.
bool UpdateProfileStrings(
    const char* section, const char* const* keys, size_t count, const char* path,
    const std::function<void(std::string_view file, bool exists, const char** texts)>& values,
    std::string* why = nullptr);

// Where a wait for a ProfileLock learns of end signals: a count that grows with each one; null (the start)
// for none.
void SetProfileLockEndCount(int (*count)());

// The advisory lock of a profile file, held while it lives, so that copies of the game that read and save one
// file take turns: a save (exclusive) reads the stored ranking, inserts its score and writes it with no other
// save or read in between; reads (shared) may overlap one another. The lock is a file beside the profile file
// (".<name>.lock"), removed again when no one holds it; where none can be made, the profile file itself is
// locked. A lock that cannot be had leaves the caller to go on without it; one that another holder keeps is
// waited for two seconds at most, or until an end signal comes, and then gone on without, with one
// line on stderr. That wait comes once in a run: after it, and after an end signal, a held lock is tried
// without waiting and gone on without at once (the line is said once).
// The lock files a process keeps open between its locks (see ProfileLock), closed, and each removed where no
// other copy holds it; also at the process's exit. Tests call it to see what a process leaves behind.
void ReleaseProfileLockFiles();

class ProfileLock {
public:
    enum class Mode { Shared, Exclusive };
    ProfileLock(const char* path, Mode mode);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    void Release(std::intptr_t handle);  // closes handle, and the second handle where there is one

    std::intptr_t handle_ = -1;  // the system's handle of the locked file; -1 without a lock
    bool kept_ = false;          // the handle stays open after the lock for the next one (POSIX)
    std::intptr_t waited_ = -1;  // a second handle of it, through which a lock that was waited for was taken
    bool ownsFile_ = false;      // the handle is the lock file's, which the last holder removes
    std::string lockPath_;
};
