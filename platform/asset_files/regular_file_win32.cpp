// Opening regular files only, on Windows: a name that is a directory or a device is refused before the open.
#include <sys/stat.h>

#include "platform/asset_files/regular_file.h"

std::FILE* OpenRegularFile(const char* path) {
    struct _stat64 status;
    if (::_stat64(path, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return nullptr;
    return std::fopen(path, "rb");
}
