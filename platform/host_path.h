// The game names its files with '\' separators ("Bild\Karvun.bmp"); Linux wants '/', under the data
// directory.
#pragma once

#include <cstddef>

// Room for any path ToHostPath makes from a data directory the system accepts.
inline constexpr size_t kHostPathSize = 4096;

// The directory the game's files are read from; null (the default) is the current directory, where the game
// always looked. reason, or null: one line that ExplainDataRoot says. Both texts must outlive the game.
void SetDataRoot(const char* directory, const char* reason);
const char* DataRoot();

// Before the message box of a game file that cannot be used: says on stderr where the files were looked for
// and why, when the program set a reason. The game's own message keeps the game's file name.
void ExplainDataRoot();

// Copies name into out with every '\' turned into '/', after the data directory and a '/' when one is set;
// false when it does not fit.
bool ToHostPath(const char* name, char* out, size_t size);
