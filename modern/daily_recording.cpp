// The day of today's game: by the clock, chosen on the command line, or named by a recording.
#include "modern/daily_recording.h"

#include <ctime>

#include "modern/translation.h"

namespace modern {

// Settles which day a game counts for, returning a bool and leaving the reason for a refusal in
// why. Days are compared through daily::DayNumber rather than field by field. RecordedDay checks
// in a fixed order, day line, clock, future, end line, frame count, and the first failure decides
// the reason given.
bool TodayByClock(daily::Day& today, std::string& why) {
    return daily::DayOfClock(std::time(nullptr), today, why);
}

// Today itself passes. When a future day is refused, day has already been written, so go by the
// result and not by day.
bool ChosenDay(std::string_view text, const daily::Day& today, daily::Day& day, std::string& why) {
    if (!daily::ParseDay(text, day, why)) return false;
    if (daily::DayNumber(day) > daily::DayNumber(today)) {
        // TRANSLATORS: --daily's day, then today's (2026-12-19).
        why = Formatted(Tr("%s is a day in the future (today is %s, UTC)"), daily::DayText(day).c_str(),
                        daily::DayText(today).c_str());
        return false;
    }
    return true;
}

bool RecordedDay(std::string_view text, int64_t frames, const daily::Day* today,
                 std::optional<daily::Day>& day, std::string& why) {
    // Emptied first and set only just before success: true with an empty day means a recording
    // without a day line, and a refusal leaves no day behind.
    day.reset();
    daily::Day named;
    switch (daily::FindDayLine(text, named, why)) {
        case daily::DayLine::None:
            return true;
        case daily::DayLine::Bad:
            return false;
        case daily::DayLine::Found:
            break;
    }
    if (today == nullptr) {
        // TRANSLATORS: why a recording of today's game is not shown; %s is its day (2026-12-19).
        why = Formatted(Tr("its day %s cannot be checked against the clock, which is set outside the years "
                           "2000 to 2100"),
                        daily::DayText(named).c_str());
        return false;
    }
    if (daily::DayNumber(named) > daily::DayNumber(*today)) {
        why = Formatted(Tr("its day %s is in the future (today is %s, UTC)"), daily::DayText(named).c_str(),
                        daily::DayText(*today).c_str());
        return false;
    }
    int64_t ended = 0;
    if (!daily::FindEndLine(text, ended)) {
        why = Formatted(Tr("it is cut short: today's game of %s without its end line"),
                        daily::DayText(named).c_str());
        return false;
    }
    // The match is exact: an end line of 500 is refused with 499 frames and with 501.
    if (ended != frames) {
        why = Formatted(Tr("its end line says %s frames, but it holds %s"), std::to_string(ended).c_str(),
                        std::to_string(frames).c_str());
        return false;
    }
    day = named;
    return true;
}

}  // namespace modern
