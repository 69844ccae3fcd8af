// The assists and the more sounds as plain functions of what the game's loop leaves: nothing is drawn with
// every assist off; each assist draws where it belongs; the landing preview frames the very cells the
// preview names; the disc is marked where the frame drew it; and each pass plays the sound it should.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/landing_preview.h"
#include "modern/more_sounds.h"
#include "tests/game/board_picture.h"

namespace {

using modern::Assists;
using modern::GameFrame;

struct Box {
    int32_t left = 640, top = 480, right = 0, bottom = 0;
};
Box Bounds(const modern::Overlay& overlay) {
    Box box;
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        box.left = std::min<int32_t>(box.left, r.x);
        box.top = std::min<int32_t>(box.top, r.y);
        box.right = std::max<int32_t>(box.right, r.x + r.w);
        box.bottom = std::max<int32_t>(box.bottom, r.y + r.h);
    }
    return box;
}

// A game in play: a stack in column 2 with a run the falling disc would capture.
struct Game {
    Board board = PictureBoard({"..x.....", "..x.....", "..o....."});
    Ranking ranking{1234, {5000, 1000, 0}};
    GameFrame Frame(int32_t state, bool drawn, int32_t column, int32_t row) const {
        return {state, &board, &ranking, drawn, column, row, false, 0, nullptr};
    }
};

modern::Overlay& Laid(const GameFrame& frame, const Assists& assists) {
    static modern::Overlay overlay;
    overlay = modern::Overlay{};
    modern::LayoutAssists(overlay, frame, assists);
    return overlay;
}

TEST(Assists, AllOffDrawNothingWhateverTheGameShows) {
    Game game;
    for (const int32_t state :
         {GameState::Title, GameState::Falling, GameState::Flipping, GameState::Settling, GameState::Event}) {
        GameFrame frame = game.Frame(state, state == GameState::Falling, 2, 3);
        frame.gameOver = state == GameState::Title;
        EXPECT_EQ(Laid(frame, Assists{}).count, 0u) << "state " << state;
    }
}

TEST(Assists, EachDrawsWhereItBelongsAndOnlyWhenItsMomentComes) {
    Game game;
    struct Case {
        const char* what;
        Assists assists;
        GameFrame frame;
        Box within;  // every rectangle inside; an empty box (left > right): nothing drawn
    };
    GameFrame over = game.Frame(GameState::Title, false, 4, 0);
    over.gameOver = true;
    const Box board{30, 30, 296, 460};
    const Box nothing{};
    const Case cases[] = {
        {"the ring around the disc where it was drawn",
         {false, true},
         game.Frame(GameState::Falling, true, 5, 3),
         {31 + 33 * 5 - 2, 31 + 33 * 3 - 2, 31 + 33 * 5 + 34, 31 + 33 * 3 + 34}},
        {"no ring when no disc was drawn",
         {false, true},
         game.Frame(GameState::Settling, false, 5, 3),
         nothing},
        {"the label above the next-disc panel, the arrow at its top disc",
         {false, false, true},
         game.Frame(GameState::Title, false, 4, 0),
         {310, 9, 375, 61}},
        {"the game over caption over the board", {false, false, false, true}, over, board},
        {"no caption on the first title screen",
         {false, false, false, true},
         game.Frame(GameState::Title, false, 4, 0),
         nothing},
        {"the pace show's caption over the board",
         {false, false, false, false, true},
         game.Frame(GameState::Event, false, 4, 0),
         board},
        {"no pace caption while the disc falls",
         {false, false, false, false, true},
         game.Frame(GameState::Falling, true, 4, 0),
         nothing},
        {"no preview once the disc has landed",
         {true},
         game.Frame(GameState::Flipping, true, 3, 11),
         nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const modern::Overlay& overlay = Laid(c.frame, c.assists);
        if (c.within.left > c.within.right) {
            EXPECT_EQ(overlay.count, 0u);
            continue;
        }
        ASSERT_GT(overlay.count, 0u);
        const Box box = Bounds(overlay);
        EXPECT_GE(box.left, c.within.left);
        EXPECT_GE(box.top, c.within.top);
        EXPECT_LE(box.right, c.within.right);
        EXPECT_LE(box.bottom, c.within.bottom);
    }
}

// The captions a player reads: every letter inside its panel, in the normal font (no rectangle of a letter's
// pixel smaller than 2 x 2), whatever place the score takes; the game over's names D under Space exactly
// when D starts today's game.
TEST(Assists, TheCaptionsFitTheirPanelInTheNormalFont) {
    Game game;
    for (const bool daily : {false, true}) {
        modern::ResetDailyForTest();
        if (daily) modern::UseDailyDay(daily::Day{2026, 12, 19});
        for (const int32_t score : {1, 1234, 6000}) {
            SCOPED_TRACE(testing::Message() << "score " << score << (daily ? ", D offered" : ""));
            game.ranking.current = score;
            GameFrame over = game.Frame(GameState::Title, false, 4, 0);
            over.gameOver = true;
            Assists assists;
            assists.gameOverCaption = true;
            assists.paceCaption = true;
            for (const GameFrame& frame : {over, game.Frame(GameState::Event, false, 4, 0)}) {
                const modern::Overlay& overlay = Laid(frame, assists);
                ASSERT_GT(overlay.count, 1u);
                const modern::OverlayRect panel = overlay.rects[0];
                ASSERT_EQ(panel.ink, modern::Ink::Panel);
                int32_t lowest = 0;
                for (size_t i = 1; i < overlay.count; ++i) {
                    const modern::OverlayRect& r = overlay.rects[i];
                    EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.w <= panel.x + panel.w &&
                                r.y + r.h <= panel.y + panel.h)
                        << "a letter's rectangle at (" << r.x << ", " << r.y << ") outside the panel";
                    EXPECT_GE(r.h, 2) << "a letter in the tiny font at (" << r.x << ", " << r.y << ")";
                    lowest = std::max(lowest, r.y + r.h);
                }
                // "Space: a new game" ends above 294; the line of D lies below it.
                if (frame.gameOver) {
                    EXPECT_EQ(lowest > 296, daily) << "the lowest letter ends at " << lowest;
                }
            }
        }
    }
    modern::ResetDailyForTest();
}

TEST(Assists, ThePreviewFramesTheLandingCellAndTheDiscsItWouldTurn) {
    Game game;
    game.board.pieceColour = 0;
    // The disc drawn in column 2, row 3, above the stack; the board's own record may have moved on.
    game.board.pieceColumn = 7;
    const modern::Overlay& overlay = Laid(game.Frame(GameState::Falling, true, 2, 3), Assists{true});
    Board at = game.board;
    at.pieceColumn = 2;
    at.pieceRow = 3;
    const modern::LandingPreview preview = modern::PreviewLanding(at);
    ASSERT_EQ(preview.row, 9);
    ASSERT_EQ(preview.count, 2);
    // A rectangle covering each named cell's disc, and none on any other cell.
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            const int32_t x = 31 + 33 * c;
            const int32_t y = 31 + 33 * r;
            bool touched = false;
            for (size_t i = 0; i < overlay.count; ++i) {
                const modern::OverlayRect& rect = overlay.rects[i];
                touched |= rect.x >= x && rect.x < x + 32 && rect.y >= y && rect.y < y + 32;
            }
            const bool named = (c == preview.column && r == preview.row) ||
                               preview.turns[static_cast<size_t>(CellIndex(c, r))];
            EXPECT_EQ(touched, named) << "cell (" << c << ", " << r << ")";
        }
    }
}

TEST(Assists, ThePlaceIsWhereTheRankingWouldInsertTheScore) {
    struct Case {
        int32_t current;
        uint32_t best[3];
        int32_t place;
    };
    const Case cases[] = {
        {100, {0, 0, 0}, 1},
        {5000, {5000, 10, 0}, 2},  // equal scores go below
        {11, {5000, 10, 0}, 2},
        {3, {5000, 10, 0}, 3},
        {0, {0, 0, 0}, 0},
        {7, {9, 8, 7}, 0},
        {2147483647, {4000000000u, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        const Ranking ranking{c.current, {c.best[0], c.best[1], c.best[2]}};
        EXPECT_EQ(modern::PlaceOfScore(ranking), c.place) << c.current;
    }
}

TEST(MoreSounds, EachPassPlaysTheSoundOfWhatHappened) {
    struct Case {
        int32_t before, after, turned, sound;
    };
    const Case cases[] = {
        {GameState::Falling, GameState::Flipping, 0, modern::kLandingSound},
        {GameState::Falling, GameState::Flipping, 1, modern::kFirstCaptureSound},
        {GameState::Falling, GameState::Flipping, 3, modern::kFirstCaptureSound + 2},
        {GameState::Falling, GameState::Flipping, 6, modern::kFirstCaptureSound + 5},
        {GameState::Falling, GameState::Flipping, 11, modern::kFirstCaptureSound + 5},
        {GameState::Title, GameState::Falling, 0, modern::kNewGameSound},
        {GameState::Settling, GameState::Title, 0, modern::kGameOverSound},
        {GameState::Falling, GameState::Falling, 0, -1},
        {GameState::Flipping, GameState::Settling, 0, -1},
        {GameState::Settling, GameState::Falling, 0, -1},
        {GameState::Falling, GameState::Event, 0, -1},
        {GameState::Title, GameState::Title, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modern::MoreSoundOfPass(c.before, c.after, c.turned), c.sound)
            << c.before << " to " << c.after << ", " << c.turned << " turned";
}

// The loop's passes as NoteGamePass sees them: the frame after each pass draws the disc where the pass left
// it, and the game over caption belongs to the title screen after a game.
TEST(MoreSounds, TheFrameKnowsWhereTheDiscWasDrawnAndWhetherAGameEnded) {
    Board board = PictureBoard({"........"});
    const Ranking ranking{0, {0, 0, 0}};
    int32_t state = GameState::Falling;
    board.pieceColumn = 4;
    board.pieceRow = 2;
    modern::NoteGamePass(state, board, ranking);
    board.pieceRow = 3;  // the next pass moves it on after drawing it at row 2
    GameFrame frame;
    ASSERT_TRUE(modern::CurrentGameFrame(frame));
    EXPECT_TRUE(frame.pieceDrawn);
    EXPECT_EQ(frame.pieceRow, 2);
    state = GameState::Settling;
    modern::NoteGamePass(state, board, ranking);
    state = GameState::Title;
    ASSERT_TRUE(modern::CurrentGameFrame(frame));
    EXPECT_FALSE(frame.pieceDrawn);
    modern::NoteGamePass(state, board, ranking);
    ASSERT_TRUE(modern::CurrentGameFrame(frame));
    EXPECT_TRUE(frame.gameOver);
    state = GameState::Falling;
    modern::NoteGamePass(state, board, ranking);
    ASSERT_TRUE(modern::CurrentGameFrame(frame));
    EXPECT_FALSE(frame.gameOver);
}

}  // namespace
