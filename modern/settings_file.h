// The settings file: where it lives, reading it at start-up and writing back what changed, whole or not at
// all.
#pragma once

#include <cstdio>
#include <string>

#include "modern/settings.h"

namespace modern {

// $XDG_CONFIG_HOME/karvun/settings.ini, or ~/.config/karvun/settings.ini when that is unset or not an
// absolute path; empty when neither gives a place (the settings then keep their defaults and are not saved).
std::string SettingsPath(const char* xdgConfigHome, const char* home);
std::string SettingsPathFromEnvironment();

// Reads every setting; a missing file gives the defaults. Each bad value is named on one line of errors.
LoadedSettings LoadSettingsFile(const std::string& path, std::FILE* errors);

// Writes the settings the file does not hold as they stand (SettingsToWrite) in one replacement of the
// file, creating its directory; every other line stays as it was, and file notes what it holds now. True
// when there was nothing to write or it was written; on failure the file is left as it was and one line
// goes to errors.
bool SaveSettingsFile(const std::string& path, LoadedSettings& loaded, const Settings& now,
                      bool windowSizeToo, std::FILE* errors);
bool SaveSettingsFile(const std::string& path, LoadedSettings& loaded, const Settings& now,
                      std::FILE* errors);

}  // namespace modern
