// Today's best and the streak, in their own profile file.
#include "modern/daily_scores.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/profile/profile.h"

namespace modern {

namespace {

// Keeps a day, a best score and a streak as text in one profile section. A save holds the
// exclusive lock while it reads the stored values, passes them through WithTodayScore, which
// touches no file, and writes all three back. ReadStored takes no lock itself, so its callers
// must.
constexpr const char* kSection = "Today";
constexpr const char* kKeys[3] = {"day", "best", "streak"};
// Room for a ten-character day or the ten digits of the largest int32_t, with the closing null.
constexpr size_t kValueBytes = 16;

// The whole text must be the number: "12x", "-1" and a value too large for int32_t all fail.
bool ParseCount(const char* text, int32_t& value) {
    const char* end = text + std::strlen(text);
    const auto [stop, ec] = std::from_chars(text, end, value);
    return ec == std::errc{} && stop == end && value >= 0;
}

// The file's scores, the lock held by the caller.
TodayScores ReadStored(const char* path) {
    char text[3][kValueBytes];
    char* const buffers[3] = {text[0], text[1], text[2]};
    ReadProfileStrings(kSection, kKeys, "", buffers, kValueBytes, 3, path);
    TodayScores scores;
    std::string why;
    // One bad value discards all three, so a best or a streak is never paired with the wrong day.
    if (!daily::ParseDay(text[0], scores.day, why) || !ParseCount(text[1], scores.best) ||
        !ParseCount(text[2], scores.streak) || scores.streak < 1)
        return TodayScores{};
    return scores;
}

}  // namespace

TodayScores WithTodayScore(const TodayScores& before, const daily::Day& day, int32_t score) {
    if (score < 0) score = 0;
    if (before.day.year == 0) return {day, score, 1};
    const int64_t last = daily::DayNumber(before.day);
    const int64_t now = daily::DayNumber(day);
    if (now < last) return before;
    // With 500 and a streak of 3 stored for the 19th, 400 on the 19th changes nothing; on the 20th
    // it becomes the best with streak 4, on the 21st with streak 1.
    if (now == last) return {day, score > before.best ? score : before.best, before.streak};
    return {day, score, now == last + 1 ? before.streak + 1 : 1};
}

TodayScores ReadTodayScores(const char* path) {
    const ProfileLock lock(path, ProfileLock::Mode::Shared);
    return ReadStored(path);
}

bool SaveTodayScore(const char* path, const daily::Day& day, int32_t score, TodayScores& now,
                    std::string& why) {
    const ProfileLock lock(path, ProfileLock::Mode::Exclusive);
    // Read again under the lock: another copy's game since start-up counts too.
    now = WithTodayScore(ReadStored(path), day, score);
    char dayText[daily::kDayTextSize];
    const std::string best = std::to_string(now.best);
    const std::string streak = std::to_string(now.streak);
    const char* values[3] = {daily::FormatDay(now.day, dayText), best.c_str(), streak.c_str()};
    return WriteProfileStrings(kSection, kKeys, values, 3, path, &why);
}

}  // namespace modern
