// Reading a recording (any key script) to show it in the window.
#pragma once

#include <cstdint>
#include <string>

#include "formats/key_script.h"

// Reads and parses the file as the simulator does, with the key script's own reader and parser. Returns the
// number of frames it holds; on a missing, unreadable, oversized or malformed file, or one that holds no
// frame, returns 0 with error naming the file and what is wrong.
int64_t LoadReplay(const char* path, headless::KeyScript& script, std::string& error);
