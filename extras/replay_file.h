// Reading a recording (any key script) to show it in the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/headless/key_script.h"

// Largest recording read: a day and a half of play at 60 frames per second, one key change per frame, is
// well under it.
inline constexpr uintmax_t kMaxReplayBytes = 64u << 20;

// Reads and parses the file with the simulator's own parser. Returns the number of frames it holds; on a
// missing, unreadable, oversized or malformed file, or one that holds no frame, returns 0 with error naming
// the file and what is wrong.
int64_t LoadReplay(const char* path, headless::KeyScript& script, std::string& error);
