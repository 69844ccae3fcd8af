// A save that did not reach its file, said where the player can see it: one line on stderr, and the back
// end's own notice (a box, a line on the title) where it has one.
#pragma once

#include <cstdint>

struct FailedSave {
    const char* file;  // as the game names it
    const char* why;   // what stopped the save, in a few words
    int32_t score;     // the score that could not be kept; 0 when the save held no new score
};

// The back end's notice of a failed save, called after the line on stderr; null for none.
void SetFailedSaveNotice(void (*notice)(const FailedSave& save));

// Says that a save failed: the line on stderr, then the back end's notice.
void ReportFailedSave(const FailedSave& save);

// The same for the players' settings: the back end's notice of a settings file that could not be written
// (file as the game names it, why in a few words), told after the settings' own line on stderr.
void SetFailedSettingsNotice(void (*notice)(const char* file, const char* why));
void ReportFailedSettingsSave(const char* file, const char* why);
