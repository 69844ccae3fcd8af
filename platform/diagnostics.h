// Messages for a player who asked for them (--verbose, or KARVUN_VERBOSE set to anything but 0): which
// paths the platform took and why. Silent otherwise, as the game always was.
#pragma once

void SetVerbose(bool verbose);
bool Verbose();
// One line on stderr, prefixed "karvun: ", when verbose; printf-style.
[[gnu::format(printf, 1, 2)]] void VerboseNote(const char* format, ...);
