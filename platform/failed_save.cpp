// A failed save's report: the same line on every system, and the back end's notice.
#include "platform/failed_save.h"

#include <cstdio>

namespace {
// A failed ranking save is printed on stderr and then handed to the back end's notice, while a
// failed settings save goes to its notice alone. Both notices stay set until replaced.
void (*g_notice)(const FailedSave& save) = nullptr;
void (*g_settingsNotice)(const char* file, const char* why) = nullptr;
}  // namespace

void SetFailedSaveNotice(void (*notice)(const FailedSave& save)) {
    g_notice = notice;
}

void ReportFailedSave(const FailedSave& save) {
    if (save.score > 0) {
        std::fprintf(stderr, "karvun: the score %d could not be saved in %s: %s\n",
                     static_cast<int>(save.score), save.file, save.why);
    } else {
        std::fprintf(stderr, "karvun: the ranking could not be saved in %s: %s\n", save.file, save.why);
    }
    // Flushed first, so the line is out even while a notice keeps the player waiting.
    std::fflush(stderr);
    if (g_notice != nullptr) g_notice(save);
}

void SetFailedSettingsNotice(void (*notice)(const char* file, const char* why)) {
    g_settingsNotice = notice;
}

void ReportFailedSettingsSave(const char* file, const char* why) {
    // Without a notice this does nothing.
    if (g_settingsNotice != nullptr) g_settingsNotice(file, why);
}
