// The paths of the command line (--data, --record, --replay) as the player typed them: made whole from the
// directory the command was typed in, before the game may move into its own folder, so that a relative path
// means what the player meant and a refused one names the folder that was tried.
#pragma once

#include <string>

#include "programs/command_line.h"

// whole: the system's way to make a path whole (absolute). The options then point at strings kept for the
// whole run.
void MakeTypedPathsWhole(Options& options, std::string (*whole)(const std::string& path));

// The POSIX way: the current directory in front of a relative path, "." and ".." steps taken out.
std::string WholePosixPath(const std::string& path);
