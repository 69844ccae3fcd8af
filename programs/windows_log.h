// karvun.exe's notes where a Windows player can read them: a program started from Explorer or a shortcut has
// no stderr to see, so everything written to stderr goes to karvun.log as well, beside the settings.
#pragma once

#include <cstdio>
#include <string>

// Opens folder\karvun.log (the earlier runs' notes cut to their bound, then this run's mark), and from now on
// copies everything written to stderr into it; stderr itself still gets it. Returns the log's path, empty
// when it cannot be opened (the notes then go to stderr alone). The copying ends as the process exits.
// open: fopen of a UTF-8 path, as the system does it.
std::string StartWindowsLog(const std::string& folder, const char* version,
                            std::FILE* (*open)(const std::string& path, const char* mode));
