// Today's game in the players' home: set up at the new game from the day alone, the sequence given back when
// it ends, D only at the title; today's scores; its recording and the days kept.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "game/game_state.h"
#include "game/random.h"
#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/daily_keeper.h"
#include "modern/daily_recording.h"
#include "modern/daily_scores.h"
#include "modern/daily_share.h"
#include "modern/glyph_font.h"
#include "platform/dik_codes.h"
#include "tests/support/scratch_dir.h"

namespace {

using daily::Day;
using modern::DailyPass;

// Expected file names, headers and share lines below spell this day out as 2026-12-19, and the
// streak and pruning tests count days from it, so changing it means changing those texts and dates
// too.
constexpr Day kDay{2026, 12, 19};

// The daily state, the random sequence and the rule counters are shared by the whole process, so
// they are put back both before and after each test; otherwise a game left armed or a moved-on
// sequence would leak into the next one.
class DailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        modern::ResetDailyForTest();
        ResetRandomForTest();
        ruleCounters = RuleCounters{};
    }
    void TearDown() override {
        modern::ResetDailyForTest();
        ResetRandomForTest();
        ruleCounters = RuleCounters{};
    }

    // The board of a new game started after drawn title frames, with whatever counters stood.
    static Board NewGameAfter(int32_t drawn, int32_t counters) {
        // The sequence restarts from its beginning, then moves on by one number per pretended
        // title frame. Board::Reset draws three more for its queue, so drawn = 5 leaves the
        // sequence 8 numbers on when AtNewGame is reached.
        ResetRandomForTest();
        for (int32_t i = 0; i < drawn; ++i)
            Rand();
        // Leftover counters of an earlier game: 12345 gives 12345, 5, 5, 12345 and 0. A daily game
        // must not depend on them.
        ruleCounters = RuleCounters{counters, counters % 10, counters % 20, counters, 0};
        Board board{};
        board.Reset();
        // The pattern shifts with drawn: cell 0 holds 0 after 5 draws but 2 after 777. If any of
        // it survived into a daily game, the byte comparison of two such boards would fail.
        for (int32_t i = 0; i < kCells; ++i)
            board.face[i] = (i + drawn) % 5;  // a previous game's faces
        // AtNewGame must run before NewGame, because the daily sequence has to be in place when
        // NewGame draws the opening rows.
        modern::AtNewGame(board);
        board.NewGame();
        return board;
    }
};

TEST_F(DailyTest, ArmedTheGameStartsFromTheDayAloneAndTheSequenceComesBack) {
    modern::UseDailyDay(kDay);
    modern::ArmDailyGame(false);
    const Board first = NewGameAfter(5, 0);
    EXPECT_EQ(modern::NoteDailyPass(GameState::Falling), DailyPass::Started);
    ASSERT_NE(modern::ShownDailyDay(), nullptr);
    EXPECT_EQ(*modern::ShownDailyDay(), kDay);
    // These draws move only the daily game's own sequence. They are here so that the check of
    // RandState below would fail if the ordinary sequence were merely left running.
    for (int i = 0; i < 50; ++i)
        Rand();  // the game draws
    // Settling still belongs to the game; it takes a pass that leaves the title state to end it.
    EXPECT_EQ(modern::NoteDailyPass(GameState::Settling), DailyPass::Playing);
    EXPECT_EQ(modern::NoteDailyPass(GameState::Title), DailyPass::Ended);
    // Five title draws and the three of Reset make 8. Neither the numbers NewGame drew nor the 50
    // above count, since the ordinary sequence was set aside at AtNewGame and given back at the
    // end.
    EXPECT_EQ(RandState(), RandStateAfter(1, 5 + 3))
        << "the sequence stands where start-up and the title left it";
    EXPECT_NE(modern::ShownDailyDay(), nullptr) << "its game over still shows the date";

    // Arming serves one new game only, so each daily game here is armed afresh; the last call of
    // NewGameAfter in this test relies on that to get an ordinary game.
    modern::ArmDailyGame(false);
    const Board second = NewGameAfter(777, 12345);
    // The two starts differ in title draws, counters and old faces, so equal bytes show that the
    // day alone decides the board.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0) << "the same board whatever came before";
    // The counters live outside Board, where the comparison above cannot see them.
    EXPECT_EQ(ruleCounters.landingCounter, 0);

    // Another day: another board. Unarmed: the game the title's draws give.
    modern::UseDailyDay({2026, 12, 20});
    modern::ArmDailyGame(false);
    // Same draws and counters as the first board, so only the day can make the difference; for the
    // unarmed board below, only the arming can.
    const Board other = NewGameAfter(5, 0);
    EXPECT_NE(std::memcmp(&first, &other, sizeof first), 0);
    const Board plain = NewGameAfter(5, 0);
    EXPECT_NE(std::memcmp(&first, &plain, sizeof first), 0);
    EXPECT_EQ(modern::ShownDailyDay(), nullptr);
}

TEST_F(DailyTest, ANewGameInThePassThatEndedTodaysIsAnOrdinaryOne) {
    modern::UseDailyDay(kDay);
    modern::ArmDailyGame(false);
    NewGameAfter(9, 0);
    modern::NoteDailyPass(GameState::Falling);
    // Space held as it ends: the loop starts the next game in the same pass.
    Board board{};
    // No title pass was noted in between, so AtNewGame itself has to end the daily game and give
    // the sequence back: 9 title draws plus 3 of Reset. This board is not Reset again, so nothing
    // more is drawn.
    modern::AtNewGame(board);
    EXPECT_EQ(RandState(), RandStateAfter(1, 9 + 3));
    EXPECT_EQ(modern::NoteDailyPass(GameState::Falling), DailyPass::None);
    EXPECT_EQ(modern::ShownDailyDay(), nullptr);
}

TEST_F(DailyTest, DStartsTodaysGameOnlyAtTheTitleOnAFreshPressWithADay) {
    uint8_t keys[256] = {};
    // 0x80 is the bit that marks a key as held in a keyboard state of 256 bytes.
    keys[DIK_D] = 0x80;
    modern::ApplyDailyKey(keys);
    EXPECT_EQ(keys[DIK_SPACE], 0) << "no day in use (a clock set wrong): D does nothing";

    modern::ResetDailyForTest();
    modern::UseDailyDay(kDay);
    modern::NoteDailyPass(GameState::Falling);  // in play
    modern::ApplyDailyKey(keys);
    EXPECT_EQ(keys[DIK_SPACE], 0) << "in play D does nothing";
    std::memset(keys, 0, sizeof keys);
    // A frame without D is needed here: only a change from up to down counts as a press, and D was
    // held in the call before.
    modern::ApplyDailyKey(keys);  // let go
    modern::NoteDailyPass(GameState::Title);
    keys[DIK_D] = 0x80;
    modern::ApplyDailyKey(keys);
    EXPECT_EQ(keys[DIK_SPACE], 0x80) << "at the title D reads as Space";
    // ApplyDailyKey writes Space into the array it is given. Clearing it stands for the next
    // frame's new snapshot, in which D is still down.
    keys[DIK_SPACE] = 0;
    modern::ApplyDailyKey(keys);
    EXPECT_EQ(keys[DIK_SPACE], 0) << "held, it starts nothing more";
    // The game it started is today's.
    Board board{};
    // ArmDailyGame was never called in this test, so the Started below shows that the press of D
    // did the arming.
    modern::AtNewGame(board);
    EXPECT_EQ(modern::NoteDailyPass(GameState::Falling), DailyPass::Started);
}

TEST_F(DailyTest, ArmedAtOnceTheFirstTitleFrameStartsIt) {
    modern::UseDailyDay(kDay);
    // With true the start does not wait for a key: the next title frame reads as if Space were
    // held. No pass has been noted yet, and that counts as being at the title.
    modern::ArmDailyGame(true);
    uint8_t keys[256] = {};
    modern::ApplyDailyKey(keys);
    EXPECT_EQ(keys[DIK_SPACE], 0x80);
}

// The fields are day, best and streak. A second game on the same day can raise the best but leaves
// the streak; the following day starts a new best and adds one to the streak, 4 becoming 5; a
// longer gap starts the streak again at 1.
TEST(TodayScores, BestAndStreakFollowTheDays) {
    using modern::TodayScores;
    using modern::WithTodayScore;
    const TodayScores none{};
    EXPECT_EQ(WithTodayScore(none, kDay, 300), (TodayScores{kDay, 300, 1}));
    const TodayScores played{kDay, 300, 4};
    EXPECT_EQ(WithTodayScore(played, kDay, 200), (TodayScores{kDay, 300, 4})) << "a lower score again";
    EXPECT_EQ(WithTodayScore(played, kDay, 900), (TodayScores{kDay, 900, 4})) << "a better one";
    EXPECT_EQ(WithTodayScore(played, {2026, 12, 20}, 10), (TodayScores{{2026, 12, 20}, 10, 5})) << "next day";
    EXPECT_EQ(WithTodayScore(played, {2026, 12, 22}, 10), (TodayScores{{2026, 12, 22}, 10, 1})) << "a gap";
    EXPECT_EQ(WithTodayScore(played, {2026, 12, 18}, 999), played) << "an earlier day changes nothing";
    // From 31 December to 1 January is one day, so the streak goes from 2 to 3: days are compared
    // by the calendar, not by their number in the month.
    const TodayScores yearEnd{{2026, 12, 31}, 1, 2};
    EXPECT_EQ(WithTodayScore(yearEnd, {2027, 1, 1}, 5).streak, 3);
}

TEST(TodayScores, TheFileKeepsThemAndBadValuesReadAsNone) {
    ScratchDir scratch("today");
    const std::string path = scratch.File("Today.dat");
    // The file does not exist yet; that reads as no scores, not as an error.
    EXPECT_EQ(modern::ReadTodayScores(path.c_str()), modern::TodayScores{});
    modern::TodayScores now;
    std::string why;
    ASSERT_TRUE(modern::SaveTodayScore(path.c_str(), kDay, 120, now, why)) << why;
    // Each save merges with what the file holds, so 80 after 120 on the same day keeps best 120
    // and streak 1.
    ASSERT_TRUE(modern::SaveTodayScore(path.c_str(), kDay, 80, now, why)) << why;
    EXPECT_EQ(now, (modern::TodayScores{kDay, 120, 1}));
    EXPECT_EQ(modern::ReadTodayScores(path.c_str()), now);
    EXPECT_EQ(*ReadBytes(path), "[Today]\r\nday=2026-12-19\r\nbest=120\r\nstreak=1\r\n");
    // Each text has a single bad value: month 13, a negative best, a streak of 0, a letter after
    // the number. One is enough to discard all three fields.
    const char* const bad[] = {
        "[Today]\nday=2026-13-01\nbest=5\nstreak=1\n", "[Today]\nday=2026-12-19\nbest=-5\nstreak=1\n",
        "[Today]\nday=2026-12-19\nbest=5\nstreak=0\n", "[Today]\nday=2026-12-19\nbest=5x\nstreak=1\n"};
    for (const char* text : bad) {
        WriteBytes(path, text);
        EXPECT_EQ(modern::ReadTodayScores(path.c_str()), modern::TodayScores{}) << text;
    }
}

TEST(DailyKeeping, OnlyTheDaysBeforeTheLastThirtyAreRemoved) {
    ScratchDir scratch("keep");
    for (const char* name : {"2026-11-19.keys", "2026-11-20.keys", "2026-11-20-2.keys", "2026-12-19.keys",
                             "2026-11-01-3.keys", "notes.txt", "2026-11-01.txt", "1999-01-01.keys"})
        scratch.Write(name, "1\n");
    // Thirty days ending on 19 December begin on 20 November (11 days of November and 19 of
    // December). So 2026-11-19.keys and 2026-11-01-3.keys go, which makes 2.
    EXPECT_EQ(modern::PruneDailyRecordings(scratch.path(), kDay, 30), 2);
    // What stays besides the recent days: names that are not recordings, and the one dated 1999
    // despite its age. The list is in byte order, where "-" comes before ".", so the "-2" file
    // precedes the plain one.
    EXPECT_EQ(ListDir(scratch.path()),
              (std::vector<std::string>{"1999-01-01.keys", "2026-11-01.txt", "2026-11-20-2.keys",
                                        "2026-11-20.keys", "2026-12-19.keys", "notes.txt"}));
    EXPECT_EQ(modern::PruneDailyRecordings(scratch.path() + "/missing", kDay, 30), 0);
}

TEST_F(DailyTest, EveryTodaysGameIsRecordedWholeAndCounted) {
    ScratchDir scratch("keeper");
    modern::UseDailyFolder(scratch.path(), kDay);
    modern::UseDailyDay(kDay);
    Ranking ranking{0, {500, 300, 100}};
    uint8_t keys[256] = {};
    for (int game = 0; game < 2; ++game) {
        modern::ArmDailyGame(false);
        Board board{};
        modern::AtNewGame(board);
        keys[DIK_LEFT] = 0x80;  // held as it starts: not in the first frame
        // The first frame is written as Space alone, the key that starts a game, whatever is held:
        // hence "1 57" in the file and no Left.
        modern::KeepDailyPass(modern::NoteDailyPass(GameState::Falling), keys, ranking, 0);
        keys[DIK_LEFT] = 0;
        keys[DIK_DOWN] = 0x80;
        for (int i = 0; i < 9; ++i)
            modern::KeepDailyPass(modern::NoteDailyPass(GameState::Falling), keys, ranking, 3);
        // The score is set only now because the result takes it from the pass that ends the game;
        // likewise the landings are the 4 given there, not the 3 of the passes before.
        ranking.current = 400 + 100 * game;
        modern::KeepDailyPass(modern::NoteDailyPass(GameState::Title), keys, ranking, 4);
        EXPECT_TRUE(modern::LastDailyResult().ended);
        EXPECT_EQ(modern::LastDailyResult().score, 400 + 100 * game);
        EXPECT_EQ(modern::LastDailyResult().landings, 4);
    }
    // Read after both games, so it also shows that the second, saved with "-2", did not overwrite
    // the first. Down is held for 9 falling passes and the title pass, giving "10 208", and with
    // the first frame 11 in all.
    const std::string first = *ReadBytes(scratch.File("daily/2026-12-19.keys"));
    EXPECT_EQ(first,
              "# karvun recording: frames, then the scan codes held in them\n# day 2026-12-19\n"
              "# ranking 500 300 100\n1 57\n10 208\n# end 11\n");
    EXPECT_TRUE(ReadBytes(scratch.File("daily/2026-12-19-2.keys")).has_value());
    std::optional<Day> day;
    std::string why;
    EXPECT_TRUE(modern::RecordedDay(first, 11, &kDay, day, why)) << why;
    EXPECT_EQ(day, kDay);
    // Scores of 400 and then 500 on one day: the best rises to 500 and the streak stays 1.
    EXPECT_EQ(modern::LastDailyResult().scores, (modern::TodayScores{kDay, 500, 1}));
    EXPECT_EQ(modern::ReadTodayScores(scratch.File("Today.dat").c_str()),
              (modern::TodayScores{kDay, 500, 1}));
    std::string error;
    EXPECT_TRUE(modern::FinishDailyKeeping(error)) << error;
}

}  // namespace

namespace {

TEST(DailyShare, TheLineGroupsThousandsAndCountsDiscs) {
    struct Case {
        int32_t score, landings;
        const char* line;
    };
    // The edges are 999 and 1000 for the first comma, one landing for the singular "disc", and the
    // largest int32_t for three commas.
    const Case cases[] = {
        {0, 1, "Karvun 2026-12-19: 0 pt, 1 disc"},
        {999, 2, "Karvun 2026-12-19: 999 pt, 2 discs"},
        {1000, 84, "Karvun 2026-12-19: 1,000 pt, 84 discs"},
        {1723, 84, "Karvun 2026-12-19: 1,723 pt, 84 discs"},
        {123456, 300, "Karvun 2026-12-19: 123,456 pt, 300 discs"},
        {2147483647, 9, "Karvun 2026-12-19: 2,147,483,647 pt, 9 discs"},
    };
    for (const Case& c : cases) {
        modern::DailyResult result;
        result.day = kDay;
        result.score = c.score;
        result.landings = c.landings;
        EXPECT_EQ(modern::ShareLine(result), c.line);
    }
}

TEST_F(DailyTest, CCopiesTheShareLineOnTodaysGameOverOnly) {
    ScratchDir scratch("share");
    modern::UseDailyFolder(scratch.path(), kDay);
    modern::UseDailyDay(kDay);
    modern::ResetDailyShareForTest();
    // The clipboard outlives a single test, so the refusals are checked against what it held
    // before, not against an empty text.
    const std::string before = headless::ClipboardForTest();
    int32_t state = GameState::Falling;
    Board board{};
    Ranking ranking{1723, {0, 0, 0}};
    modern::NoteGamePass(state, board, ranking);
    modern::ArmDailyGame(false);
    modern::AtNewGame(board);
    uint8_t keys[256] = {};
    // Keeping the passes is what fills the result the share line is made from: the score from
    // ranking.current, the discs from the landings of the last pass.
    modern::KeepDailyPass(modern::NoteDailyPass(state), keys, ranking, 0);
    EXPECT_FALSE(modern::OnDailyShareKey(DIK_C)) << "in play C is not the share key";
    state = GameState::Title;
    modern::NoteGamePass(state, board, ranking);
    modern::KeepDailyPass(modern::NoteDailyPass(state), keys, ranking, 84);
    EXPECT_FALSE(modern::OnDailyShareKey(DIK_D));
    EXPECT_EQ(headless::ClipboardForTest(), before);
    EXPECT_TRUE(modern::OnDailyShareKey(DIK_C));
    EXPECT_EQ(headless::ClipboardForTest(), "Karvun 2026-12-19: 1,723 pt, 84 discs");
}

// The game over's lines in the normal font (a line 16 pixels high, not the 7 of the small one), none over the
// board, inside the picture; the recording's long place cut at its start with "…", its file name kept.
TEST_F(DailyTest, TheGameOverSaysBestKeyAndPlaceInTheNormalFontOutsideTheBoard) {
    ScratchDir scratch("share-layout");
    // Two folder names of 120 letters make a path that cannot fit on one line of a picture 640
    // wide, which forces the cut; the check on the recording's length below guards that premise.
    const std::string folder = scratch.File(std::string(120, 'f') + "/" + std::string(120, 'g'));
    std::filesystem::create_directories(folder);
    modern::UseDailyFolder(folder, kDay);
    modern::UseDailyDay(kDay);
    modern::ResetDailyShareForTest();
    Ranking ranking{1723, {0, 0, 0}};
    modern::ArmDailyGame(false);
    Board board{};
    modern::AtNewGame(board);
    uint8_t keys[256] = {};
    modern::KeepDailyPass(modern::NoteDailyPass(GameState::Falling), keys, ranking, 0);
    modern::KeepDailyPass(modern::NoteDailyPass(GameState::Title), keys, ranking, 84);
    ASSERT_GT(modern::LastDailyResult().recording.size(), 240u);
    static modern::Overlay overlay;
    overlay = modern::Overlay{};
    modern::LayoutDailyGameOver(overlay);
    ASSERT_GT(overlay.count, 0u);
    std::map<int32_t, std::pair<int32_t, int32_t>> lines;  // a panel's top -> the text's top and bottom
    int32_t rightmostBelow = 0;
    int32_t lineEnd = 0;
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 640 && r.y + r.h <= 480) << r.x << ", " << r.y;
        // An overlap test with the area from 29 to 296 across and 29 to 460 down; a line under the
        // board may therefore start at 461 at the earliest.
        EXPECT_FALSE(r.x < 297 && r.x + r.w > 29 && r.y < 461 && r.y + r.h > 29)
            << "over the board at (" << r.x << ", " << r.y << ")";
        if (r.ink == modern::Ink::Panel) {
            // The range starts inverted, 480 above 0, so that the first text rectangle sets both
            // ends through min and max. A panel must come before its text in the overlay, or the
            // lookup below would not find it.
            lines.emplace(r.y, std::pair<int32_t, int32_t>{480, 0});
            if (r.y > 400) lineEnd = r.x + r.w - 4;  // the panel stands 4 pixels beyond the text
            continue;
        }
        // upper_bound gives the first panel that starts below this rectangle, and the step back
        // gives the one it belongs to. With panels at, say, 50 and 461, text at 463 finds the end
        // and steps back to 461. The assertion keeps the step from leaving the map.
        auto line = lines.upper_bound(r.y);
        ASSERT_NE(line, lines.begin());
        --line;
        line->second.first = std::min<int32_t>(line->second.first, r.y);
        line->second.second = std::max<int32_t>(line->second.second, r.y + r.h);
        if (r.y > 400) rightmostBelow = std::max<int32_t>(rightmostBelow, r.x + r.w);
    }
    // Panels are keyed by their top, so two at the same height would count as one.
    ASSERT_EQ(lines.size(), 3u) << "the best, the key, the recording";
    for (const auto& [top, text] : lines)
        EXPECT_GE(text.second - text.first, 10) << "the line at " << top << " is in the small font";
    // Text begins at 30, so ending by 610 leaves the same margin of 30 on the right. Only text
    // counts here, since panels were skipped above.
    EXPECT_LE(rightmostBelow, 610);
    // The line under the board begins "Recorded in …" and ends with the day's file, as those texts draw.
    const auto textRects = [](const modern::Overlay& laid, int32_t from, int32_t to) {
        // Rectangles are chosen by their left edge, from included and to excluded, and kept in
        // drawing order, so comparing two lists compares shapes, places and order.
        std::vector<std::array<int32_t, 4>> rects;
        for (size_t i = 0; i < laid.count; ++i) {
            const modern::OverlayRect& r = laid.rects[i];
            if (r.ink != modern::Ink::Panel && r.y > 400 && r.x >= from && r.x < to)
                rects.push_back({r.x, r.y, r.w, r.h});
        }
        return rects;
    };
    static modern::Overlay expected;
    expected = modern::Overlay{};
    const int32_t headEnd = 30 + modern::LabelWidth("Recorded in …", 1);
    modern::AddLabel(expected, "Recorded in …", 30, 463, 1, modern::Ink::Text);
    const int32_t fileWidth = modern::LabelWidth("2026-12-19.keys", 1);
    // The file name is set flush with the line's right end, found from the panel, because its left
    // edge depends on where the path was cut. Only the head and this tail are compared; the path
    // between them is left open.
    modern::AddLabel(expected, "2026-12-19.keys", lineEnd - fileWidth, 463, 1, modern::Ink::Text);
    EXPECT_EQ(textRects(overlay, 0, headEnd), textRects(expected, 0, headEnd));
    EXPECT_EQ(textRects(overlay, lineEnd - fileWidth, 640), textRects(expected, lineEnd - fileWidth, 640));
    modern::ResetDailyShareForTest();
}

}  // namespace
