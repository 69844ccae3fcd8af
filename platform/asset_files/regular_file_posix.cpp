// Opening regular files only, on POSIX systems: looked at before the open, checked again on the open file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/asset_files/regular_file.h"

std::FILE* OpenRegularFile(const char* path) {
    // A device is never opened at all (opening one can have effects of its own, such as a tape rewinding).
    struct stat before;
    if (::stat(path, &before) != 0 || !S_ISREG(before.st_mode)) return nullptr;
    // Without O_NONBLOCK a file swapped for a FIFO in the meantime would block the open itself.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}
