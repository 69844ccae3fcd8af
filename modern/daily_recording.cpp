// The day of today's game: by the clock, chosen on the command line, or named by a recording.
#include "modern/daily_recording.h"

#include <ctime>

namespace modern {

bool TodayByClock(daily::Day& today, std::string& why) {
    return daily::DayOfClock(std::time(nullptr), today, why);
}

bool ChosenDay(std::string_view text, const daily::Day& today, daily::Day& day, std::string& why) {
    if (!daily::ParseDay(text, day, why)) return false;
    if (daily::DayNumber(day) > daily::DayNumber(today)) {
        why = daily::DayText(day) + " is a day in the future (today is " + daily::DayText(today) + ", UTC)";
        return false;
    }
    return true;
}

bool RecordedDay(std::string_view text, int64_t frames, const daily::Day* today,
                 std::optional<daily::Day>& day, std::string& why) {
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
        why = "its day " + daily::DayText(named) +
              " cannot be checked against the clock, which is set outside the years 2000 to 2100";
        return false;
    }
    if (daily::DayNumber(named) > daily::DayNumber(*today)) {
        why = "its day " + daily::DayText(named) + " is in the future (today is " + daily::DayText(*today) +
              ", UTC)";
        return false;
    }
    int64_t ended = 0;
    if (!daily::FindEndLine(text, ended)) {
        why = "it is cut short: today's game of " + daily::DayText(named) + " without its end line";
        return false;
    }
    if (ended != frames) {
        why =
            "its end line says " + std::to_string(ended) + " frames, but it holds " + std::to_string(frames);
        return false;
    }
    day = named;
    return true;
}

}  // namespace modern
