// Turns the game's '\'-separated file names into Linux paths under the data directory.
#include "platform/host_path.h"

#include <cstdio>

namespace {
// Keeps the two pointers SetDataRoot is given, without copying their texts, and puts the directory
// in front of each path ToHostPath builds.
const char* g_dataRoot = nullptr;
const char* g_dataRootReason = nullptr;
}  // namespace

void SetDataRoot(const char* directory, const char* reason) {
    g_dataRoot = directory;
    g_dataRootReason = reason;
}

const char* DataRoot() {
    return g_dataRoot;
}

void ExplainDataRoot() {
    if (g_dataRootReason == nullptr) return;
    std::fprintf(stderr, "%s\n", g_dataRootReason);
    std::fflush(stderr);
}

bool ToHostPath(const char* name, char* out, size_t size) {
    if (size == 0) return false;
    size_t i = 0;
    if (g_dataRoot != nullptr) {
        const int written = std::snprintf(out, size, "%s/", g_dataRoot);
        // snprintf returns the length it wanted to write, so size or more means the prefix was
        // cut.
        if (written < 0 || static_cast<size_t>(written) >= size) {
            out[0] = '\0';
            return false;
        }
        i = static_cast<size_t>(written);
    }
    for (const char* c = name; *c != '\0'; ++c, ++i) {
        // One byte is kept for the terminator: with size 4 and no directory, "abc" fits and "abcd"
        // does not.
        if (i + 1 >= size) {
            out[0] = '\0';
            return false;
        }
        out[i] = *c == '\\' ? '/' : *c;
    }
    out[i] = '\0';
    return true;
}
