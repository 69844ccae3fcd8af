// The readouts beside the board: their numbers against what the rules then do, the game's numbers counted
// pass by pass, and where they are drawn.
#include "modern/readouts.h"

#include <gtest/gtest.h>

#include "game/board.h"
#include "game/game_state.h"
#include "game/ranking.h"
#include "modern/assists.h"
#include "modern/glyph_font.h"
#include "modern/language.h"
#include "modern/translation.h"
#include "tests/game/board_picture.h"

namespace {

using modern::GameNumbers;

// Compares what the readouts claim with what the game then does. Two tests take a predicted number
// of landings, then call StepPace on the same board until the event comes and compare the counts.
// Both put the landing count they hand to the prediction into the shared ruleCounters as well,
// since StepPace takes no argument. The other tests feed a scripted game to CountGameNumbers,
// check where LayoutAssists puts its rectangles, and measure each label together with its number
// in every language.
int32_t Occupied(const Board& board) {
    int32_t n = 0;
    for (int32_t i = 0; i < kCells; ++i)
        n += board.kind[i] != CellKind::Empty ? 1 : 0;
    return n;
}

// The readout's count, then the rules' own: settled landings until the pace reaches a show's level.
TEST(Readouts, TheLandingsUntilThePaceShowAreThoseTheRulesTake) {
    struct Case {
        int32_t pace, landings;
    };
    const Case cases[] = {{0, 0},   {0, 1},    {59, 1},    {59, 2},    {58, 3},   {61, 61},
                          {99, 40}, {100, 99}, {100, 100}, {109, 104}, {109, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pace " + std::to_string(c.pace) + " after landing " + std::to_string(c.landings));
        Board board = PictureBoard({"oooooooo", "oooooooo", "oooooooo"});
        board.pace = c.pace;
        // The counter is global and outlives the board, so each case sets it anew; the prediction
        // and the rules must start from the same count.
        ruleCounters.landingCounter = c.landings;
        const int32_t predicted = modern::LandingsUntilPaceShow(c.pace, c.landings);
        int32_t taken = 0;
        // A show comes at pace 60 or 110, so the case starting at 61 runs on to 110. The cap of
        // 400 ends the loop should the pace never get there.
        while (board.pace != 60 && board.pace != 110 && taken < 400) {
            board.StepPace();
            ++taken;
        }
        EXPECT_EQ(predicted, taken);
    }
    EXPECT_EQ(modern::LandingsUntilPaceShow(60, 7), 0) << "the show runs now";
}

// The readout's count, then the rules': landings until a row rises (the occupied cells grow by a row).
TEST(Readouts, TheLandingsUntilANewRowAreThoseTheRulesTake) {
    struct Case {
        const char* what;
        int32_t landings;
        bool lowColumn;
    };
    const Case cases[] = {
        {"just after an eighth landing", 16, false},
        {"one before the eighth", 23, false},
        {"a column low", 17, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board = PictureBoard({"oooooooo", "oooooooo", "oooooooo"});
        // Emptied before the prediction and before the loop takes its starting count, so that both
        // work from the same board.
        if (c.lowColumn) board.kind[CellIndex(5, 10)] = CellKind::Empty;
        ruleCounters.landingCounter = c.landings;
        const int32_t predicted = modern::LandingsUntilRisingRow(board, c.landings);
        int32_t taken = 0;
        // The starting count is taken once, so the loop stops at the first landing that leaves
        // more cells occupied than at the start. The cap of 9 is one past the eight landings
        // between two eighth landings.
        for (int32_t before = Occupied(board); taken < 9 && Occupied(board) <= before;)
            board.StepPace(), ++taken;
        EXPECT_EQ(predicted, taken);
    }
}

TEST(Readouts, TheGamesNumbersAreCountedPassByPassAndStartAfreshWithEachGame) {
    using GameState::Falling, GameState::Flipping, GameState::Settling, GameState::Title;
    struct Pass {
        int32_t before, after, turned, gained;
    };
    const Pass game[] = {
        {Title, Falling, 0, 0},        {Falling, Flipping, 3, 0},    {Flipping, Flipping, 3, 0},
        {Flipping, Settling, 0, 6},    {Settling, Settling, 0, 400}, {Settling, Settling, 0, 1200},
        {Settling, Falling, 0, 0},     {Falling, Flipping, 5, 0},    {Flipping, Settling, 0, 15},
        {Settling, Settling, 0, 2400}, {Settling, Title, 0, 0},
    };
    GameNumbers numbers;
    // The first pass, Title to Falling, must wipe this, or the two landings below would end at
    // 101.
    numbers.landings = 99;  // the game before
    for (const Pass& p : game)
        modern::CountGameNumbers(numbers, p.before, p.after, p.turned, p.gained);
    EXPECT_EQ(numbers.landings, 2);
    // 3 + 5: the second pass with 3 turned stays in Flipping and must not count the same three
    // again.
    EXPECT_EQ(numbers.captured, 8);
    // Gains from Settling to Settling are row bonuses: 400 is one row, 1200 is 400 + 800 for two,
    // 2400 adds another 1200 for three. The 6 and 15 gained on entering Settling add no row.
    EXPECT_EQ(numbers.rows, 1 + 2 + 3);
    EXPECT_EQ(numbers.longest, 5);
    EXPECT_EQ(modern::RowsOfBonus(400 + 800 + 1200 + 1600), 4);
}

// Beside the board, under the ranking, never over the board or the panels; only when turned on and at its
// moment.
TEST(Readouts, TheyAreDrawnBesideTheBoardOnlyWhenOnAndAtTheirMoment) {
    Board board = PictureBoard({"oooooooo", "oooooooo", "oooooooo"});
    Ranking ranking{};
    GameNumbers numbers{12, 30, 2, 6};
    struct Case {
        const char* what;
        int32_t state;
        bool gameOver;
        modern::Assists assists;
        bool drawn;
    };
    modern::Assists pace;
    pace.paceReadout = true;
    modern::Assists figures;
    figures.gameNumbers = true;
    const Case cases[] = {
        {"the pace in play", GameState::Falling, false, pace, true},
        {"the pace in the show", GameState::Event, false, pace, true},
        {"no pace on the title", GameState::Title, true, pace, false},
        {"the numbers after a game", GameState::Title, true, figures, true},
        {"no numbers in play", GameState::Settling, false, figures, false},
        {"no numbers on the first title", GameState::Title, false, figures, false},
    };
    static modern::Overlay overlay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The overlay is static and keeps its contents between cases; emptied here, it can hold
        // only what this case's call lays out.
        overlay = modern::Overlay{};
        const modern::GameFrame frame{c.state, &board, &ranking, false, 4, 0, c.gameOver, 20, &numbers};
        modern::LayoutAssists(overlay, frame, c.assists);
        EXPECT_EQ(overlay.count > 0, c.drawn);
        for (size_t i = 0; i < overlay.count; ++i) {
            const modern::OverlayRect& r = overlay.rects[i];
            EXPECT_GE(r.x, 410);
            EXPECT_LE(r.x + r.w, 622);
            EXPECT_GE(r.y, 353);
            EXPECT_LE(r.y + r.h, 424);
        }
    }
}

// In every language each label ends before the widest number its line shows begins.
TEST(Readouts, EveryLabelLeavesRoomForItsNumberInEveryLanguage) {
    struct Line {
        const char* id;
        int32_t digits;  // the widest number the line shows
    };
    const Line lines[] = {{"PACE", 3},     {"SHOW NOW", 0}, {"SHOW IN", 3}, {"NEW ROW IN", 1},
                          {"LANDINGS", 4}, {"TURNED", 5},   {"ROWS", 4},    {"MOST AT ONCE", 2}};
    constexpr int32_t kRoom = 206 - 16;  // the panel less its margins
    for (int32_t l = 0; l < modern::kLanguageCount; ++l) {
        modern::UsePlayerLanguage(static_cast<modern::Language>(l));
        for (const Line& line : lines) {
            const char* text = modern::TrC("readout", line.id);
            // A row of 8s stands for the widest number; a line with 0 digits shows none.
            const int32_t number =
                line.digits == 0 ? 0 : modern::TextWidth(std::string(size_t(line.digits), '8'), 2);
            // The 6 is the gap between label and number, so both together may take at most 184 of
            // the 190.
            EXPECT_LE(modern::CaptionWidth(text, 2) + 6 + number, kRoom)
                << modern::LanguageCode(static_cast<modern::Language>(l)) << ": " << text;
        }
    }
    // The chosen language outlives the loop, so it is cleared here for the tests that follow.
    modern::UsePlayerLanguage(std::nullopt);
}

}  // namespace
