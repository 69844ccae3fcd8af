// Today's game's day: dates, the day function and the recording's day and end lines.
#include "formats/day_line.h"

#include <charconv>

namespace daily {

namespace {

constexpr uint64_t kDayFactor = 2654435761u;  // odd, so that no two days of 2^32 share a state

// A century year is a leap year only when 400 divides it, so of the two ends of the accepted range
// 2000 is one and 2100 is not.
bool IsLeap(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table; ParseDay checks it earlier in the
// same condition.
int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), for any year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March here, so that the leap day falls at the very end of one;
    // January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so a negative year is moved down first to round towards
    // minus infinity: year -1 gives era -1 and yoe 399, never a negative yoe.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Five months from March on have 153 days, and the division spreads them as 31, 30, 31, 30,
    // 31: 1 April gives (153 * 1 + 2) / 5 = 31, the day after 30 for 31 March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras of 146097 days and years that begin in March.
Day CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. On an era's last day, 146096, this gives
    // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return Day{static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

const int64_t kEpoch = DaysFromCivil(2000, 1, 1);

// Each character is checked first, because from_chars alone would take a minus sign and stop
// quietly at a letter.
bool Digits(std::string_view text, int32_t& value) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return true;
}

std::string_view LineAt(std::string_view text, size_t& at) {
    const size_t end = text.find('\n', at);
    std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Without a further line break, at becomes the text's size, which ends the loop in
    // FindDayLine.
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

int64_t DayNumber(const Day& day) {
    return DaysFromCivil(day.year, day.month, day.day) - kEpoch;
}

Day DayOfNumber(int64_t number) {
    return CivilFromDays(number + kEpoch);
}

uint64_t DrawsOfDay(const Day& day) {
    // The 1 added gives day 0 a full factor of draws instead of none. Day 1 gives 2 * 2654435761 =
    // 5308871522, which the mask reduces to 1013904226.
    return (static_cast<uint64_t>(DayNumber(day) + 1) * kDayFactor) & 0xFFFFFFFFu;
}

bool ParseDay(std::string_view text, Day& day, std::string& why) {
    std::string shown(1, '\'');
    shown.append(text.substr(0, 40));
    shown.push_back('\'');
    Day d;
    // The length is tested first: the indexes and the substr calls after it rely on ten
    // characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), d.year) ||
        !Digits(text.substr(5, 2), d.month) || !Digits(text.substr(8, 2), d.day)) {
        why = shown + " is not a date of the form YYYY-MM-DD";
        return false;
    }
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) {
        why = shown + " is no day of the calendar";
        return false;
    }
    if (d.year < kFirstYear || d.year > kLastYear) {
        why = shown + " lies outside the years 2000 to 2100 that today's game knows";
        return false;
    }
    // The caller's day is written only here, so a refused text leaves it as it was.
    day = d;
    return true;
}

const char* FormatDay(const Day& day, char out[kDayTextSize]) {
    // Digit by digit: a day of any year stays within its ten characters.
    const auto digits = [](char* at, uint32_t value, int count) {
        // Filled from the right with leading zeros: month 3 becomes "03". Digits beyond count are
        // dropped.
        for (int i = count - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char>('0' + value % 10);
    };
    digits(out, static_cast<uint32_t>(day.year), 4);
    out[4] = '-';
    digits(out + 5, static_cast<uint32_t>(day.month), 2);
    out[7] = '-';
    digits(out + 8, static_cast<uint32_t>(day.day), 2);
    out[10] = '\0';
    return out;
}

std::string DayText(const Day& day) {
    char text[kDayTextSize];
    return FormatDay(day, text);
}

bool DayOfClock(std::time_t now, Day& day, std::string& why) {
    // Whole days since 1970-01-01 UTC, rounding down for a clock before it.
    const int64_t seconds = static_cast<int64_t>(now);
    // One second before 1970 gives -((1 + 86399) / 86400) = -1, hence 1969-12-31; plain division
    // would give day 0.
    const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const Day d = CivilFromDays(days);
    if (d.year < kFirstYear || d.year > kLastYear) {
        why = "the clock says " + DayText(d) +
              ", outside the years 2000 to 2100: set the clock right for today's game";
        return false;
    }
    day = d;
    return true;
}

DayLine FindDayLine(std::string_view text, Day& day, std::string& why) {
    size_t at = 0;
    // Only among the comment lines at the head, where the recorder writes it.
    while (at < text.size() && text[at] == '#') {
        const std::string_view line = LineAt(text, at);
        // Other comment lines are passed over, but the first day line decides, even a bad one.
        if (!line.starts_with(kDayLine)) continue;
        if (!ParseDay(line.substr(kDayLine.size()), day, why)) {
            why = "its day line names no day: " + why;
            return DayLine::Bad;
        }
        return DayLine::Found;
    }
    return DayLine::None;
}

bool FindEndLine(std::string_view text, int64_t& frames) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    const size_t start = text.rfind('\n');
    const std::string_view line = text.substr(start == std::string_view::npos ? 0 : start + 1);
    if (!line.starts_with(kEndLine)) return false;
    const std::string_view number = line.substr(kEndLine.size());
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), frames);
    // The number must fill the rest of the line, so "12x" fails. frames may have been overwritten
    // even when the result is false.
    return ec == std::errc{} && end == number.data() + number.size() && frames >= 1;
}

}  // namespace daily
