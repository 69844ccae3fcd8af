// karvun.exe's notes where a Windows player can read them: a program started from Explorer or a shortcut has
// no stderr to see, so everything written to stderr goes to karvun.log as well, beside the settings.
#pragma once

#include <string>

// Opens folder\karvun.log (the earlier runs' notes cut to their bound, then this run's mark), and from now on
// copies everything written to stderr into it; stderr itself still gets it. Returns the log's path, empty
// when it cannot be opened (the notes then go to stderr alone). The copying ends as the process exits.
std::string StartWindowsLog(const std::string& folder, const char* version);
