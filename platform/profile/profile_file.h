// The file layer under the profile reader and writer: reading a file whole and replacing it, once per system.
#pragma once

#include <cstddef>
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

enum class ProfileWrite { Written, Failed, LinkRefused };

// Rewrites the file at path (a UTF-8 name) with what edit makes of its bytes (empty for a missing file); edit
// returns false to leave the file as it is. A file that cannot be read or may not be written is left as it
// is, and so is a link the system does not trust (LinkRefused). The new bytes reach the disk before this
// returns Written. The file is replaced whole, so that it is at every moment the old one or the new one,
// except where replacing it would change who may use it or cannot be done: there it is written in place.
ProfileWrite RewriteProfileFile(const char* path, const std::function<bool(std::string& bytes)>& edit);
