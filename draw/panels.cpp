// The score strip and the ranking panel with the running score provisionally ranked.
#include "draw/panels.h"

#include "draw/atlas_map.h"
#include "draw/sprite.h"

namespace {

constexpr int32_t kDigitPlaces = 10;

}  // namespace

void DrawScore(const Ranking& ranking) {
    if (!PictureWanted()) return;
    DrawSpriteAt(BoardAtlas, atlas::kScoreLead, 400, 40);
    int32_t v = ranking.current;
    // Units first; places before the first significant digit show the blank.
    for (int32_t i = 0; i < kDigitPlaces; ++i) {
        const int32_t x = 560 - 16 * i;
        if (v != 0 || i == 0) {
            DrawSpriteAt(BoardAtlas, atlas::ScoreDigit(v % 10), x, 40);
        } else {
            DrawSpriteAt(BoardAtlas, atlas::kScoreBlank, x, 40);
        }
        v /= 10;
    }
    DrawSpriteAt(BoardAtlas, atlas::kScoreTail, 576, 40);
}

void ProvisionalRows(const Ranking& ranking, uint32_t rows[3]) {
    // The very insertion Save performs, on a copy.
    for (int32_t k = 0; k < 3; ++k)
        rows[k] = ranking.best[k];
    InsertScore(rows, static_cast<uint32_t>(ranking.current));
}

void DrawRanking(const Ranking& ranking) {
    if (!PictureWanted()) return;
    uint32_t rows[3];
    ProvisionalRows(ranking, rows);

    // Seven bands of a left and a right piece; the middle band repeats to stretch the panel.
    constexpr int32_t kBandY[7] = {130, 162, 194, 226, 258, 290, 320};
    for (int32_t band = 0; band < 7; ++band) {
        const int32_t piece = band == 0 ? 0 : (band == 6 ? 2 : 1);
        DrawSpriteAt(RankingAtlas, atlas::PanelLeft(piece), 320, kBandY[band]);
        DrawSpriteAt(RankingAtlas, atlas::PanelRight(piece), 480, kBandY[band]);
    }
    DrawSpriteAt(RankingAtlas, atlas::kRankingTitle, 420, 140);

    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 188 + 55 * k;
        DrawSpriteAt(RankingAtlas, atlas::PlaceMark(k), 360, y - 8);
        // MENDED(unsigned-entry): digits of the unsigned value, so a hand-edited entry of 2^31 or more shows
        // as the number it ranks as.
        uint32_t v = rows[k];
        for (int32_t i = 0; i < kDigitPlaces; ++i) {
            if (v != 0 || i == 0)
                DrawSpriteAt(RankingAtlas, atlas::RankingDigit(static_cast<int32_t>(v % 10)), 540 - 16 * i,
                             y);
            v /= 10;
        }
        DrawSpriteAt(RankingAtlas, atlas::kRankingSuffix, 560, y);
    }
}
