// The soak's player: random chords, weighted so that games restart at once and discs come down fast. With
// steering, each disc is taken to a column, the one that looks best or a random one, and then hurried down.
#include "tests/soak/random_player.h"

#include "game/game_state.h"
#include "platform/keyboard.h"

namespace {

// Out of 100.
constexpr uint64_t kDownChance = 75;  // Down held: games move on quickly and reach the pace events
constexpr uint64_t kSideChance = 30;  // each of Left and Right, when not steering
constexpr uint64_t kSpaceInTitleChance = 60;
constexpr uint64_t kSpaceInPlayChance = 5;  // Space held while a game ends starts the next one at once
constexpr uint64_t kStrayKeyChance = 5;     // any other key: it must change nothing
constexpr int32_t kLongestChord = 24;       // frames

uint64_t Below(RandomPlayer& p, uint64_t n) {
    return p.generator() % n;
}
bool Chance(RandomPlayer& p, uint64_t percent) {
    return Below(p, 100) < percent;
}

void Add(RandomPlayer& p, uint8_t code) {
    p.chord[p.chordSize++] = code;
}

// The row a disc dropped into the column would land in; -1 when the column is full.
int32_t LandingRow(const Board& b, int32_t column) {
    int32_t r = 0;
    while (r < kRows && b.kind[CellIndex(column, r)] == CellKind::Empty)
        ++r;
    return r - 1;
}

// How good a landing in the column looks once its captures have turned: rows that will clear, rows close to
// one colour, and a low landing. Works on a copy; PlaceDisc draws no random number and plays nothing.
int64_t LandingValue(const Board& board, int32_t column) {
    const int32_t row = LandingRow(board, column);
    if (row < 1) return INT64_MIN / 2;
    Board b = board;
    b.PlaceDisc(column, row, b.pieceColour);
    int64_t value = 0;
    for (int32_t r = 1; r < kRows; ++r) {
        int64_t shown[2] = {0, 0};
        int64_t occupied = 0;
        for (int32_t c = 0; c < kColumns; ++c) {
            const int32_t i = CellIndex(c, r);
            if (b.kind[i] == CellKind::Empty) continue;
            ++occupied;
            ++shown[b.target[i] == 4 ? 1 : 0];
        }
        const int64_t most = shown[0] > shown[1] ? shown[0] : shown[1];
        value += most * most;
        if (most == kColumns) value += 1000;  // the row clears
        (void)occupied;
    }
    return value + 8 * row;
}

int32_t BestColumn(const Board& b) {
    int32_t best = b.pieceColumn;
    int64_t bestValue = INT64_MIN;
    for (int32_t c = 0; c < kColumns; ++c) {
        const int64_t v = LandingValue(b, c);
        if (v > bestValue) {
            bestValue = v;
            best = c;
        }
    }
    return best;
}

void NewChord(RandomPlayer& p, int32_t state) {
    p.chordSize = 0;
    p.framesLeft = 1 + static_cast<int32_t>(Below(p, kLongestChord));
    if (Chance(p, state == GameState::Title ? kSpaceInTitleChance : kSpaceInPlayChance)) Add(p, DIK_SPACE);
    if (state == GameState::Title) return;
    if (Chance(p, kDownChance)) Add(p, DIK_DOWN);
    if (p.steerPercent == 0) {
        if (Chance(p, kSideChance)) Add(p, DIK_LEFT);
        if (Chance(p, kSideChance)) Add(p, DIK_RIGHT);
    }
    if (Chance(p, kStrayKeyChance)) {
        const uint8_t stray = static_cast<uint8_t>(Below(p, 256));
        if (stray != DIK_ESCAPE) Add(p, stray);
    }
}

}  // namespace

void SeedPlayer(RandomPlayer& player, uint64_t seed, int32_t steerPercent) {
    player = RandomPlayer{};
    player.generator.seed(seed);
    player.steerPercent = steerPercent;
}

int32_t NextKeys(RandomPlayer& player, const FrameView& view, uint8_t codes[8]) {
    if (player.framesLeft <= 0) NewChord(player, view.state);
    --player.framesLeft;
    int32_t count = 0;
    if (player.steerPercent > 0) {
        if (view.state != GameState::Falling) {
            player.targetColumn = -1;
        } else {
            const Board& b = view.board;
            if (player.targetColumn < 0) {
                player.targetColumn = Chance(player, static_cast<uint64_t>(player.steerPercent))
                                          ? BestColumn(b)
                                          : static_cast<int32_t>(Below(player, kColumns));
            }
            if (b.pieceColumn != player.targetColumn) {
                // Sideways only, until the disc stands above its column.
                codes[count++] = b.pieceColumn < player.targetColumn ? DIK_RIGHT : DIK_LEFT;
                for (int32_t i = 0; i < player.chordSize; ++i)
                    if (player.chord[i] != DIK_DOWN) codes[count++] = player.chord[i];
                return count;
            }
        }
    }
    for (int32_t i = 0; i < player.chordSize; ++i)
        codes[count++] = player.chord[i];
    return count;
}
