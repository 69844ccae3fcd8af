// Reading the simulator's key script from its file or from standard input, within a size limit.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "formats/key_script.h"
#include "platform/asset_files/regular_file.h"

namespace formats {

namespace {

// Reads to the end, or to one byte past the limit.
bool ReadBounded(std::FILE* file, std::string& text) {
    text.clear();
    char block[65536];
    while (text.size() <= kKeyScriptMaxBytes) {
        const size_t got = std::fread(block, 1, sizeof block, file);
        text.append(block, got);
        if (got < sizeof block) break;
    }
    return std::ferror(file) == 0;
}

std::string TooLarge(const std::string& name) {
    return name + " is larger than " + std::to_string(kKeyScriptMaxBytes >> 20) + " MiB";
}

}  // namespace

bool ReadKeyScriptFile(const char* path, std::string& text, std::string& error) {
    const std::string name =
        std::strcmp(path, "-") == 0 ? "standard input" : std::string("the key script ") + path;
    std::FILE* file = stdin;
    if (std::strcmp(path, "-") != 0) {
        struct stat status;
        if (::stat(path, &status) != 0) {
            error = "cannot read " + name + ": " + std::strerror(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            error = name + " is not a regular file";
            return false;
        }
        // The size first: a file over the limit is refused before a byte of it is read (or held in memory).
        if (static_cast<uint64_t>(status.st_size) > kKeyScriptMaxBytes) {
            error = TooLarge(name);
            return false;
        }
        file = OpenRegularFile(path);
        if (file == nullptr) {
            error = "cannot read " + name + ": " + std::strerror(errno != 0 ? errno : EINVAL);
            return false;
        }
    }
    const bool read = ReadBounded(file, text);
    if (file != stdin) std::fclose(file);
    if (!read) {
        error = "cannot read " + name;
        return false;
    }
    if (text.size() > kKeyScriptMaxBytes) {  // standard input, or a file that grew meanwhile
        error = TooLarge(name);
        return false;
    }
    return true;
}

}  // namespace formats
