// The verbose switch and its notes on stderr.
#include "platform/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
int g_verbose = -1;  // -1 until set or read from the environment
}

void SetVerbose(bool verbose) {
    g_verbose = verbose ? 1 : 0;
}

bool Verbose() {
    if (g_verbose < 0) {
        const char* value = std::getenv("KARVUN_VERBOSE");
        g_verbose = value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 ? 1 : 0;
    }
    return g_verbose == 1;
}

void VerboseNote(const char* format, ...) {
    if (!Verbose()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "karvun: %s\n", text);
}
