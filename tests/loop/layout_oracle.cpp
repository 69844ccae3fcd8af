// The screen layout written out sprite by sprite: grid, labels, next panel, score, discs, mascot, ranking,
// then the prompt or the falling disc.
#include "tests/loop/layout_oracle.h"

namespace simtest {

namespace {

// Builds the list of sprites a frame should draw, in draw order, from traced state alone.
// ExpectedSprites puts the list together from small builders, each giving a source rectangle in
// one of two atlases and a screen position. Backgrounds are added before what lies on them, so the
// order of the calls is part of the result. The builders keep no state, so each element can also
// be worked out by itself.
constexpr int kBoardAtlas = 0;
constexpr int kRankingAtlas = 1;
constexpr int kEventLength = 340;

Sprite Board(int left, int top, int width, int height, int x, int y) {
    return {kBoardAtlas, left, top, width, height, x, y};
}
Sprite Ranking(int left, int top, int width, int height, int x, int y) {
    return {kRankingAtlas, left, top, width, height, x, y};
}

// A disc in row 3 of some column gives mood 2; failing that, one in row 6 gives mood 1. The m == 0
// test keeps row 6 of a later column from lowering a 2 already found.
Sprite MascotMood(const Frame& board) {
    int m = 0;
    for (int c = 0; c < 8; ++c) {
        if (board.Occupied(c, 3)) m = 2;
        if (m == 0 && board.Occupied(c, 6)) m = 1;
    }
    return Ranking(0, 64 * m, 64, 64, 340, 380);
}

Sprite MascotEvent(int t) {
    if (t >= 60 && t <= 280) return Ranking(0, 192, 64, 64, 340, 380);
    // The pose climbs 1, 2, 3 in steps of 20 frames and comes back the same way: t = 45 gives 45 /
    // 20 + 1 = 3, t = 281 gives 59 / 20 + 1 = 3 and t = 340 gives 1.
    const int j = t < 60 ? t / 20 + 1 : (kEventLength - t) / 20 + 1;
    return Ranking(64 * j, 0, 64, 64, 340, 380);
}

bool IsEventPace(int32_t pace) {
    return pace == 60 || pace == 110;
}

void Append(std::vector<Sprite>& to, const std::vector<Sprite>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

Sprite DiscSprite(int kind, int face, int c, int r) {
    // Kind 1 with face 4 * colour selects the same atlas cell as FallingDiscSprite, so a disc
    // keeps its picture when it lands.
    return Board(32 * face, 32 * (kind - 1), 32, 32, 31 + 33 * c, 31 + 33 * r);
}

Sprite FallingDiscSprite(int colour, int c, int r) {
    return Board(128 * colour, 0, 32, 32, 31 + 33 * c, 31 + 33 * r);
}

Sprite TitlePrompt(int titleCounter) {
    return Board(0, titleCounter < 100 ? 192 : 208, 128, 16, 440, 80);
}

bool IsMascot(const Sprite& s) {
    return s.texture == kRankingAtlas && s.x == 340 && s.y == 380;
}

std::vector<Sprite> ScoreStrip(int32_t current) {
    std::vector<Sprite> s = {Board(0, 224, 16, 32, 400, 40)};
    int32_t v = current;
    // Digits go from right to left, lowest first, and unused places get a filler sprite, so the
    // strip is 12 sprites long. For 305 the 5 is at x 560, the 0 at 544 and the 3 at 528; i == 0
    // makes a score of 0 show one digit.
    for (int i = 0; i < 10; ++i) {
        const int x = 560 - 16 * i;
        if (v != 0 || i == 0) {
            s.push_back(Board(32 + 16 * (v % 10), 224, 16, 32, x, 40));
        } else {
            s.push_back(Board(16, 224, 16, 32, x, 40));
        }
        v /= 10;
    }
    s.push_back(Board(192, 224, 16, 32, 576, 40));
    return s;
}

std::vector<Sprite> RankingPanel(int32_t current, const uint32_t best[3]) {
    const uint32_t c = static_cast<uint32_t>(current);
    uint32_t rows[3] = {best[0], best[1], best[2]};
    if (c > best[0]) {
        rows[0] = c;
        rows[1] = best[0];
        rows[2] = best[1];
    } else if (c > best[1]) {
        rows[1] = c;
        rows[2] = best[1];
    } else if (c > best[2]) {
        rows[2] = c;
    }
    std::vector<Sprite> s;
    const int bandY[7] = {130, 162, 194, 226, 258, 290, 320};
    for (int b = 0; b < 7; ++b) {
        const int top = b == 0 ? 64 : b == 6 ? 96 : 80;
        s.push_back(Ranking(64, top, 160, 32, 320, bandY[b]));
        s.push_back(Ranking(116, top, 140, 32, 480, bandY[b]));
    }
    s.push_back(Ranking(160, 144, 96, 16, 420, 140));
    for (int k = 0; k < 3; ++k) {
        const int y = 188 + 55 * k;
        s.push_back(Ranking(64 + 32 * k, 128, 32, 32, 360, y - 8));
        int32_t v = static_cast<int32_t>(rows[k]);  // digits of the value taken as signed
        for (int i = 0; i < 10; ++i) {
            if (v != 0 || i == 0) {
                // The remainder has the sign of v, so the sign is dropped before it selects a
                // digit picture.
                int d = v % 10;
                if (d < 0) d = -d;
                s.push_back(Ranking(80 + 16 * d, 192, 16, 16, 540 - 16 * i, y));
            }
            v /= 10;
        }
        s.push_back(Ranking(224, 240, 16, 16, 560, y));
    }
    return s;
}

std::vector<Sprite> ExpectedSprites(const Frame& before, const Frame& after) {
    std::vector<Sprite> s;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 13; ++r)
            s.push_back(Board(160, 0, 34, 34, 30 + 33 * c, 30 + 33 * r));
    s.push_back(Board(160, 64, 32, 16, 542, 420));
    s.push_back(Board(160, 80, 96, 16, 510, 436));

    s.push_back(Board(160, 0, 34, 34, 321, 31));
    s.push_back(Board(160, 0, 34, 34, 321, 64));
    s.push_back(Board(128 * before.next, 0, 32, 32, 323, 33));
    s.push_back(Board(128 * before.afterNext, 0, 32, 32, 323, 66));
    // This piece covers the area of both queue discs and so must follow them.
    s.push_back(Board(220, 0, 36, 68, 320, 30));

    Append(s, ScoreStrip(before.current));

    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 13; ++r)
            if (before.Occupied(c, r)) s.push_back(DiscSprite(before.Kind(c, r), before.Face(c, r), c, r));

    // The mascot; the event's planting turns Plain into Mystery and so never changes the mood.
    int state = before.state;
    if (IsEventPace(before.pace)) {
        const int t = before.eventCounter + 1;
        s.push_back(MascotEvent(t));
        if (t < kEventLength) {
            state = kEvent;
        } else {
            // The local state decides the last sprite: the frame that ends the event already shows
            // the falling disc, though before.state may still say kEvent.
            state = kFalling;
            if (IsEventPace(after.pace)) {
                s.push_back(MascotEvent(1));
                state = kEvent;
            } else {
                s.push_back(MascotMood(before));
            }
        }
    } else {
        s.push_back(MascotMood(before));
    }

    Append(s, RankingPanel(before.current, before.best));

    if (state == kTitle) s.push_back(TitlePrompt(before.titleCounter));
    if (state == kFalling) s.push_back(FallingDiscSprite(before.piece, before.column, before.row));
    return s;
}

}  // namespace simtest
