// The file layer under the profile reader and writer: reading a file whole, replacing it, and the lock's
// primitives, once per system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// MENDED(unusable-file): a profile file is a few lines of text. A bigger file is no file we wrote: it reads
// as missing and is never rewritten, so nothing of it is lost, cut at a limit or misread at the cut, and no
// frame waits on it.
inline constexpr size_t kMaxProfileBytes = size_t{1} << 20;

enum class ProfileFileState { Missing, Read, Unusable };

// Reads the whole of a regular file of at most kMaxProfileBytes into bytes. A FIFO or device is never waited
// on; anything else that is no such file is Unusable, and so is a link the system does not trust.
ProfileFileState ReadProfileFile(const char* path, std::string& bytes);

// What edit made of a file's bytes: new bytes to write, the same bytes, or none to write (it says why).
enum class ProfileEdit { Changed, Same, Refused };

// Unchanged: the edit gave the bytes already stored, and nothing was written. Refused: a link, or a file of
// several names, that another user could have placed there.
enum class ProfileWrite { Written, Unchanged, Failed, Refused };

// Rewrites the file at path (a UTF-8 name) with what edit makes of its bytes (empty for a missing file). A
// file that cannot be read or may not be written is left as it is, and so is one the system does not trust
// (Refused). The new bytes reach the disk before this returns
// Written. The file is replaced whole, so that it is at every moment the old one or the new one, except where
// replacing it would change who may use it or cannot be done: there it is written in place. Where it is not
// Written or Unchanged, why says what stopped it, in a few words (edit's own words where it refused).
// edit is told whether the file was there (a missing file and an empty one give the same empty bytes).
ProfileWrite RewriteProfileFile(const char* path,
                                const std::function<ProfileEdit(std::string& bytes, bool exists)>& edit,
                                std::string& why);
inline ProfileWrite RewriteProfileFile(const char* path,
                                       const std::function<ProfileEdit(std::string& bytes)>& edit,
                                       std::string& why) {
    return RewriteProfileFile(
        path, [&edit](std::string& bytes, bool) { return edit(bytes); }, why);
}

// The lock's primitives on a system's handle of an open lock file (or of the profile file itself).
enum class LockTry { Locked, Busy, Failed };
LockTry TryLockHandle(std::intptr_t handle, bool exclusive);  // never waits
bool WaitLockHandle(std::intptr_t handle, bool exclusive);    // waits as long as it takes
std::intptr_t DuplicateLockHandle(std::intptr_t handle);      // the same open file; -1 when none
void CloseLockHandle(std::intptr_t handle);

enum class LockWait { Locked, Failed, TimedOut, Ended };
// Takes the lock on handle, waiting for another holder at most kLockWaitMs, and no longer once an end signal
// comes; names lockPath in one line on stderr when it gives up waiting (TimedOut, Ended). Only the first wait
// of a process waits: once one was given up on, or once an end signal has come, a held lock is TimedOut or
// Ended at once, and the line is written once in the process. A lock that had to
// be waited for is taken through a second handle of the same file, waited, which must stay open as long as
// the lock is held and be closed with it; -1 when there is none.
inline constexpr int kLockWaitMs = 2000;
LockWait LockWithin(std::intptr_t handle, bool exclusive, const char* lockPath, std::intptr_t& waited);
