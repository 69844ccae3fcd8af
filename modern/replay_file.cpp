// Reading a recording with the key script's one reader and parser.
#include "modern/replay_file.h"

#include <charconv>

#include "modern/daily_recording.h"
#include "modern/translation.h"

// Pulls two things out of a recording: the ranking named in its leading comment lines and the key
// script itself. LoadReplay reads the file, looks for the ranking, parses, and then checks the
// day, which needs the parsed script's end frame. Its frame count doubles as the success flag,
// with 0 meaning failure, so the ranking may already be filled when a later step fails.
bool RecordedRanking(std::string_view text, uint32_t best[3]) {
    const std::string_view lead = kRankingLine;
    // Only among the comment lines at the head of the file, where the recorder writes it.
    while (!text.empty() && text.front() == '#') {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without this, a CRLF file would leave a carriage return after the third number and fail
        // the end check below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with(lead) && line.size() > lead.size() && line[lead.size()] == ' ') {
            const char* p = line.data() + lead.size();
            const char* stop = line.data() + line.size();
            uint32_t values[3];
            for (uint32_t& value : values) {
                while (p != stop && *p == ' ')
                    ++p;
                const auto [next, ec] = std::from_chars(p, stop, value);
                // A minus sign or a number beyond 32 bits ends the whole search: "# ranking 5 -1
                // 2" gives false, and no later line is tried.
                if (ec != std::errc{} || next == p) return false;
                p = next;
            }
            if (p != stop) return false;
            // Copied only once all three have parsed, so best is untouched on false.
            for (int i = 0; i < 3; ++i)
                best[i] = values[i];
            return true;
        }
        // A last line without a newline must stop here: npos + 1 wraps to 0, and the loop would
        // see the same line forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

int64_t LoadReplay(const char* path, headless::KeyScript& script, std::string& error,
                   std::optional<std::array<uint32_t, 3>>* ranking, std::optional<daily::Day>* day) {
    std::string text;
    if (!headless::ReadKeyScriptFile(path, text, error)) return 0;
    if (ranking != nullptr) {
        std::array<uint32_t, 3> best{};
        *ranking = RecordedRanking(text, best.data()) ? std::optional(best) : std::nullopt;
    }
    std::string why;
    if (!headless::ParseKeyScript(text, script, why)) {
        error = std::string(path) + ": " + why;
        return 0;
    }
    if (script.SegmentCount() == 0) {
        error = std::string(path) + ": " + modern::Tr("the recording holds no frame");
        return 0;
    }
    if (day != nullptr) {
        daily::Day today;
        const bool haveToday = modern::TodayByClock(today, why);
        if (!modern::RecordedDay(text, script.EndFrame(), haveToday ? &today : nullptr, *day, why)) {
            // TRANSLATORS: after the recording's file: why it cannot be shown (%s).
            const char* format = modern::Tr("%s; nothing was played");
            error = std::string(path) + ": " + modern::Formatted(format, why.c_str());
            return 0;
        }
    }
    return script.EndFrame();
}
