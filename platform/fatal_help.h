// The line in English that the fatal error's box shows after the game's own text (which stays as it always
// was, caption and all): what failed, in words a player can act on. The same on every back end.
#pragma once

#include <string>

// The program's words on where the game's files belong ("Keep the Bild and Ton folders beside
// karvun.exe."), said after a file of the game that cannot be used; null (the default): nothing more.
void SetGameFilesHint(const char* hint);

// The English line for the game's fatal message; empty when it has none. reason, the back end's words on
// the step that failed (may be null), tells a display that cannot be reached from a device that fails.
std::string FatalHelp(const char* message, const char* reason = nullptr);

// The windowed game's choice: the English line goes to stderr too, under the game's message, for a player
// who started it from a terminal (and for a start with no display, where no box can show).
void SetFatalHelpOnStderr(bool on);
bool FatalHelpOnStderr();
