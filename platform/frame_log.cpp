// The frame log, written by the shared code after each frame shown, whichever back end shows it.
#include "platform/frame_log.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace {
std::FILE* g_frameLog = nullptr;
}  // namespace

void OpenFrameLog() {
    const char* path = std::getenv("KARVUN_FRAME_LOG");
    if (path == nullptr || g_frameLog != nullptr) return;
    g_frameLog = std::fopen(path, "w");
    // Whole lines only, so that a reader of the running game never sees half a number.
    if (g_frameLog != nullptr) std::setvbuf(g_frameLog, nullptr, _IOLBF, 256);
}

void LogFramePresented() {
    if (g_frameLog != nullptr) std::fprintf(g_frameLog, "%" PRIu64 "\n", backend::ClockMicroseconds());
}

void CloseFrameLog() {
    if (g_frameLog == nullptr) return;
    std::fclose(g_frameLog);
    g_frameLog = nullptr;
}
