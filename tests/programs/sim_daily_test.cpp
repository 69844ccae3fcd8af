// karvun-sim's today's game: the same discs for a day whatever came before, other days other discs, games
// without it untouched; and --check, which replays a recording and earns its score, refusing what is not one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/day_line.h"
#include "modern/daily_recording.h"
#include "tests/support/sim_run.h"

namespace {

using simtest::Frame;
using simtest::Hold;
using simtest::SimDir;
using simtest::SimOptions;

// The colours of the first ten discs a game brings in, in order, read from the trace.
std::vector<int> FirstDiscs(const std::vector<Frame>& frames) {
    std::vector<int> discs;
    int32_t previous = simtest::kTitle;
    for (const Frame& f : frames) {
        const bool newDisc = f.state == simtest::kFalling && previous != simtest::kFalling &&
                             previous != simtest::kEvent && f.row == 0;
        if (newDisc && discs.size() < 10) discs.push_back(f.piece);
        previous = f.state;
    }
    return discs;
}

// title frames, Space, then each disc sent to another column and dropped: long enough for ten landings.
std::string Play(int64_t titleFrames) {
    std::vector<Hold> holds = {{titleFrames, {}}, {1, {simtest::kSpace}}};
    for (int disc = 0; disc < 14; ++disc) {
        holds.push_back({60, {simtest::kLeft}});  // to the left edge
        if (disc % 8 != 0) holds.push_back({6 * (disc % 8), {simtest::kRight}});
        holds.push_back({230, {simtest::kDown}});
    }
    return simtest::ScriptText(holds);
}

std::vector<int> DiscsOf(const std::string& script, const std::vector<std::string>& args) {
    SimDir dir;
    SimOptions options;
    options.frames = 0;
    options.keys = script;
    options.extraArgs = args;
    simtest::SimResult result;
    const std::vector<Frame> frames = dir.RunFrames(options, &result);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return FirstDiscs(frames);
}

TEST(SimDaily, ADaysDiscsAreTheSameWhateverTheTitleShowedAndOtherDaysDiffer) {
    const std::vector<int> day = DiscsOf(Play(5), {"--daily=2026-12-19"});
    ASSERT_EQ(day.size(), 10u);
    EXPECT_EQ(DiscsOf(Play(333), {"--daily=2026-12-19"}), day);
    // Without the day, the title's length chooses the discs, as the game always did.
    EXPECT_NE(DiscsOf(Play(5), {}), DiscsOf(Play(6), {}));
    // The day before and after: other discs (ten colours alike by chance: 1 in 1024).
    EXPECT_NE(DiscsOf(Play(5), {"--daily=2026-12-18"}), day);
    EXPECT_NE(DiscsOf(Play(5), {"--daily=2026-12-17"}), day);
    // A script whose head names the day (and ends with its length) plays it too.
    const std::string script = Play(77);
    int64_t length = 0;
    for (size_t at = 0; at < script.size(); at = script.find('\n', at) + 1)
        length += std::stoll(script.substr(at));
    EXPECT_EQ(DiscsOf("# day 2026-12-19\n" + script + "# end " + std::to_string(length) + "\n", {}), day);
}

TEST(SimDaily, ADayThatCannotBePlayedIsRefusedAndNothingIsPlayed) {
    daily::Day today;
    std::string why;
    ASSERT_TRUE(modern::TodayByClock(today, why)) << why;
    const std::string tomorrow = daily::DayText(daily::DayOfNumber(daily::DayNumber(today) + 1));
    struct Case {
        std::string arg;
        std::string message;
    };
    const Case cases[] = {
        {"--daily=" + tomorrow, "in the future"},
        {"--daily=1999-12-31", "outside the years 2000 to 2100"},
        {"--daily=2026-02-29", "no day of the calendar"},
        {"--daily=19-12-2026", "YYYY-MM-DD"},
        {"--daily=", "needs a day"},
    };
    for (const Case& c : cases) {
        SimDir dir;
        SimOptions options;
        options.keys = Play(5);
        options.extraArgs = {c.arg};
        const simtest::SimResult result = dir.Run(options);
        EXPECT_EQ(result.exitStatus, 2) << c.arg;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arg << ": " << result.err;
        EXPECT_FALSE(dir.Exists("Karvun.dat")) << c.arg << ": the game did not start";
    }
}

// karvun-sim --check file in dir.
simtest::SimResult Check(const SimDir& dir, const std::string& file) {
    SimOptions options;
    options.frames = 0;
    options.trace = false;
    options.extraArgs = {"--check", file};
    return dir.Run(options);
}

// A recording of today's game as the game writes one, frames long.
std::string Recording(const std::string& day, const std::string& frames, int64_t endFrames) {
    return "# karvun recording: frames, then the scan codes held in them\n# day " + day +
           "\n# ranking 500 300 100\n" + frames + "# end " + std::to_string(endFrames) + "\n";
}

TEST(SimCheck, ARecordingEarnsItsScoreAndTouchesNoFile) {
    const std::string frames = "1 57\n2999 208\n";
    SimDir dir;
    dir.WriteBytes("Karvun.dat", simtest::RankingFileBytes(7, 5, 3));
    dir.WriteBytes("today.keys", Recording("2026-12-19", frames, 3000));
    const simtest::SimResult result = Check(dir, "today.keys");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string out = dir.Read(".stdout");
    EXPECT_EQ(out.rfind("today.keys: day 2026-12-19, 3000 frames, ", 0), 0u) << out;
    EXPECT_EQ(dir.Read("Karvun.dat"), simtest::RankingFileBytes(7, 5, 3));

    // The same game played by the simulator's day: the same landings and score as the check says.
    SimDir played;
    SimOptions plain;
    plain.frames = 0;
    plain.keys = frames;
    plain.extraArgs = {"--daily=2026-12-19"};
    simtest::SimResult direct;
    played.RunFrames(plain, &direct);
    ASSERT_EQ(direct.exitStatus, 0) << direct.err;
    const std::string expected = "landings, score " + std::to_string(direct.end.current) + "\n";
    EXPECT_NE(out.find(std::to_string(direct.end.landings) + " " + expected), std::string::npos)
        << out << " against " << direct.end.landings << " landings, " << direct.end.current;
}

TEST(SimCheck, WhatIsNotAWholeRecordingIsRefusedByName) {
    daily::Day today;
    std::string why;
    ASSERT_TRUE(modern::TodayByClock(today, why)) << why;
    const std::string tomorrow = daily::DayText(daily::DayOfNumber(daily::DayNumber(today) + 1));
    const std::string frames = "1 57\n99 208\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string whole = Recording("2026-12-19", frames, 100);
    const Case cases[] = {
        {"truncated in its frames", whole.substr(0, whole.size() - 20), "cut short"},
        {"truncated mid-line", whole.substr(0, whole.find("99 2") + 4), "cut short"},
        {"end line of another length", Recording("2026-12-19", frames, 90),
         "says 90 frames, but it holds 100"},
        {"unknown day", Recording("2026-13-40", frames, 100), "names no day"},
        {"a day before 2000", Recording("1999-12-31", frames, 100), "2000 to 2100"},
        {"a day in the future", Recording(tomorrow, frames, 100), "in the future"},
        {"code out of range", Recording("2026-12-19", "1 57\n99 256\n", 100), "from 0 to 255"},
        {"negative code", Recording("2026-12-19", "1 57\n99 -1\n", 100), "from 0 to 255"},
        {"no frames", "# karvun recording\n", "holds no frame"},
        {"not a recording", "<html><body>hello</body></html>\n", "line 1"},
        {"binary", std::string("\x1f\x8b\x08\0\0\0", 6), "line 1"},
    };
    for (const Case& c : cases) {
        SimDir dir;
        dir.WriteBytes("bad.keys", c.text);
        const simtest::SimResult result = Check(dir, "bad.keys");
        EXPECT_EQ(result.exitStatus, 2) << c.what;
        EXPECT_NE(result.err.find("bad.keys"), std::string::npos) << c.what << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(dir.Read(".stdout"), "") << c.what;
        EXPECT_FALSE(dir.Exists("Karvun.dat")) << c.what << ": nothing was played";
    }
    SimDir dir;
    const simtest::SimResult result = Check(dir, "missing.keys");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("missing.keys"), std::string::npos) << result.err;
}

}  // namespace
