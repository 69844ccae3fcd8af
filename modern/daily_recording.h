// What a recording says of today's game: its day line checked against the calendar and the clock, and its
// end line against its frames, so that a truncated or forged day is refused before anything is played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/day_line.h"

namespace modern {

// Today by the machine's clock, in UTC; false, with why, for a clock outside 2000 to 2100.
bool TodayByClock(daily::Day& today, std::string& why);

// The day --daily=DATE names: a valid date, and not after today. False with why.
bool ChosenDay(std::string_view text, const daily::Day& today, daily::Day& day, std::string& why);

// The day a recording's text (its frames counted already: frames) plays, or none for a recording of
// ordinary games. False, with why (naming no file), when its day line names no valid day or a day after
// today, or when it has a day line but no end line of that many frames (cut short). today may be null when
// the clock cannot be read: a recording with a day is refused then.
bool RecordedDay(std::string_view text, int64_t frames, const daily::Day* today,
                 std::optional<daily::Day>& day, std::string& why);

}  // namespace modern
