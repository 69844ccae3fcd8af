// What each frame draws: the whole sprite list against the screen layout in long random games, the sprite
// limit, and the places of the edge cases (corner discs, the entering disc, the score and ranking digits).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/loop/layout_oracle.h"
#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

std::string Show(const Sprite& s) {
    std::ostringstream o;
    o << "D " << s.texture << " " << s.left << " " << s.top << " " << s.width << " " << s.height << " " << s.x
      << " " << s.y;
    return o.str();
}

// Compares a frame's sprites with the layout; returns a description of the first difference.
std::string Difference(const std::vector<Sprite>& got, const std::vector<Sprite>& want) {
    const size_t n = std::min(got.size(), want.size());
    for (size_t i = 0; i < n; ++i)
        if (!(got[i] == want[i]))
            return "sprite " + std::to_string(i) + ": " + Show(got[i]) + ", expected " + Show(want[i]);
    if (got.size() != want.size())
        return std::to_string(got.size()) + " sprites, expected " + std::to_string(want.size());
    return "";
}

struct DrawingStats {
    size_t frames = 0;
    size_t most = 0;
    int mismatches = 0;
    bool cornerDisc = false;     // a disc drawn for cell (0,0)
    bool lastCellDisc = false;   // for cell (7,12)
    bool enteringDisc = false;   // the falling disc at the entry cell
    bool rankedCurrent = false;  // current shown between two best scores
};

// Streams a traced run with sprites and checks every frame after the first against the layout.
DrawingStats CheckRun(const SimDir& dir, const SimOptions& options) {
    const SimResult run = dir.Run(options);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    DrawingStats stats;
    Frame before;
    bool haveBefore = false;
    const EndLine end = ReadTrace(run.stdoutPath, [&](const Frame& f) {
        ++stats.frames;
        stats.most = std::max(stats.most, f.sprites.size());
        EXPECT_LE(f.sprites.size(), 281u) << "frame " << f.frame;
        if (haveBefore) {
            const std::string diff = Difference(f.sprites, ExpectedSprites(before, f));
            if (!diff.empty() && ++stats.mismatches <= 10)
                ADD_FAILURE() << "frame " << f.frame << ": " << diff;
            const Sprite corner = DiscSprite(before.Kind(0, 0), before.Face(0, 0), 0, 0);
            if (before.Occupied(0, 0) &&
                std::find(f.sprites.begin(), f.sprites.end(), corner) != f.sprites.end() && corner.x == 31 &&
                corner.y == 31)
                stats.cornerDisc = true;
            const Sprite last = DiscSprite(before.Kind(7, 12), before.Face(7, 12), 7, 12);
            if (before.Occupied(7, 12) && last.x == 262 && last.y == 427 &&
                std::find(f.sprites.begin(), f.sprites.end(), last) != f.sprites.end())
                stats.lastCellDisc = true;
            if (before.state == kFalling && f.state == kFalling && before.column == 4 && before.row == 0 &&
                f.sprites.back() == Sprite{0, 128 * before.piece, 0, 32, 32, 163, 31})
                stats.enteringDisc = true;
            const uint32_t c = static_cast<uint32_t>(before.current);
            if (c > before.best[1] && c <= before.best[0]) stats.rankedCurrent = true;
        }
        before = f;
        haveBefore = true;
    });
    EXPECT_TRUE(end.present);
    return stats;
}

TEST(Drawing, EveryFrameOfRandomGamesDrawsTheLayoutInOrder) {
    SimDir dir;
    // Small best scores, so that the running score climbs through the ranking rows.
    dir.WriteBytes("Karvun.dat", RankingFileBytes(60, 25, 8));
    SimOptions options;
    options.frames = 12000;
    options.sprites = true;
    options.keys = RandomScript(7, 800);
    const DrawingStats stats = CheckRun(dir, options);
    EXPECT_EQ(stats.frames, 12000u);
    EXPECT_EQ(stats.mismatches, 0);
    EXPECT_GT(stats.most, 104u + 2 + 5 + 12 + 32 + 1 + 15 + 3 * 3);
    EXPECT_TRUE(stats.lastCellDisc) << "a disc at (262,427) for cell (7,12)";
    EXPECT_TRUE(stats.enteringDisc) << "the entering disc at (163,31)";
    EXPECT_TRUE(stats.rankedCurrent) << "current between the first and second best";
}

// Discs steered to the far left, one by one, until column 0 is full and its top disc sits in row 0.
TEST(Drawing, AFullColumnZeroDrawsItsTopDiscAt31x31) {
    SimDir dir;
    SimOptions options;
    options.frames = 4000;
    options.sprites = true;
    std::vector<Hold> holds = {{1, {kSpace}}};
    for (int disc = 0; disc < 14; ++disc) {
        holds.push_back({30, {kLeft}});         // one column every six frames, still in row 0
        holds.push_back({20, {kDown, kLeft}});  // down onto column 0
        holds.push_back({200, {}});             // the flip and settling phases, then a wait in row 0
    }
    options.keys = ScriptText(holds);
    const DrawingStats stats = CheckRun(dir, options);
    EXPECT_EQ(stats.mismatches, 0);
    EXPECT_TRUE(stats.cornerDisc) << "no frame drew a disc at (31,31) for cell (0,0)";
}

TEST(Drawing, TitleFrameShowsZeroScoreAndTheRankingDigitsFromTheFile) {
    SimDir dir;
    dir.WriteBytes("Karvun.dat", RankingFileBytes(2147483647, 1234567890, 0));
    SimOptions options;
    options.frames = 2;
    options.sprites = true;
    const auto frames = dir.RunFrames(options);
    ASSERT_EQ(frames.size(), 2u);
    const std::vector<Sprite>& s = frames[1].sprites;
    ASSERT_EQ(s.size(), 104u + 2 + 5 + 12 + 0 + 1 + 15 + (1 + 10 + 1) * 2 + (1 + 1 + 1) + 1);
    // The score strip at 0: lead, the digit 0 at 560, nine blanks down to 416, the tail.
    const size_t score = 104 + 2 + 5;
    EXPECT_EQ(s[score], (Sprite{0, 0, 224, 16, 32, 400, 40}));
    EXPECT_EQ(s[score + 1], (Sprite{0, 32, 224, 16, 32, 560, 40}));
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(s[score + 1 + static_cast<size_t>(i)], (Sprite{0, 16, 224, 16, 32, 560 - 16 * i, 40})) << i;
    EXPECT_EQ(s[score + 11], (Sprite{0, 192, 224, 16, 32, 576, 40}));
    // The first ranking row: 2147483647, all ten places, units first at 540, the 2 at 396.
    const size_t row1 = score + 12 + 1 + 15;
    EXPECT_EQ(s[row1], (Sprite{1, 64, 128, 32, 32, 360, 180}));
    const int digits[10] = {7, 4, 6, 3, 8, 4, 7, 4, 1, 2};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s[row1 + 1 + static_cast<size_t>(i)],
                  (Sprite{1, 80 + 16 * digits[i], 192, 16, 16, 540 - 16 * i, 188}))
            << i;
    EXPECT_EQ(s[row1 + 11], (Sprite{1, 224, 240, 16, 16, 560, 188}));
    // The third row: 0 is one digit at 540.
    const size_t row3 = row1 + 24;
    EXPECT_EQ(s[row3], (Sprite{1, 128, 128, 32, 32, 360, 290}));
    EXPECT_EQ(s[row3 + 1], (Sprite{1, 80, 192, 16, 16, 540, 298}));
    EXPECT_EQ(s[row3 + 2], (Sprite{1, 224, 240, 16, 16, 560, 298}));
    EXPECT_EQ(s.back(), (Sprite{0, 0, 192, 128, 16, 440, 80}));
}

}  // namespace
}  // namespace simtest
