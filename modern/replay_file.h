// Reading a recording (any key script) to show it in the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/day_line.h"
#include "formats/key_script.h"

// The comment line of a recording that names the ranking it started from: "# ranking B0 B1 B2".
inline constexpr const char* kRankingLine = "# ranking";

// The ranking a recording's text names, when it names one (a recording made before it did has none).
bool RecordedRanking(std::string_view text, uint32_t best[3]);

// Reads and parses the file as the simulator does, with the key script's own reader and parser. Returns the
// number of frames it holds; on a missing, unreadable, oversized or malformed file, or one that holds no
// frame, returns 0 with error naming the file and what is wrong.
// ranking, when not null, gets the ranking the recording started from, or nothing when it names none.
// day, when not null, gets the day of today's game the recording plays, or nothing; a recording whose day is
// not valid, lies in the future or that is cut short (modern/daily_recording.h) is refused.
int64_t LoadReplay(const char* path, formats::KeyScript& script, std::string& error,
                   std::optional<std::array<uint32_t, 3>>* ranking = nullptr,
                   std::optional<daily::Day>* day = nullptr);
