// After a landing: captured discs turn over, discs fall into gaps, full rows clear, specials fire.
#include "game/board.h"
#include "game/game_files.h"
#include "game/random.h"
#include "platform/sound.h"

namespace {

constexpr int32_t kFlipRate = 10;     // a flip step on every 10th call
constexpr int32_t kGravityRate = 20;  // a gravity step on every 20th call
constexpr int32_t kRowBonus = 400;

void CopyCell(Board& b, int32_t to, int32_t from) {
    b.kind[to] = b.kind[from];
    b.face[to] = b.face[from];
    b.target[to] = b.target[from];
}

bool RowIsFullOfOneColour(const Board& b, int32_t r) {
    const int32_t first = b.face[CellIndex(0, r)];
    for (int32_t c = 0; c < kColumns; ++c) {
        const int32_t i = CellIndex(c, r);
        if (b.kind[i] == CellKind::Empty || b.face[i] != first) return false;
    }
    return true;
}

void BlastStonesToPlain(Board& b, int32_t here) {
    for (int32_t i = 0; i < kCells; ++i)
        if (b.kind[i] == CellKind::Stone) b.kind[i] = CellKind::Plain;  // keeping its colour
    b.kind[here] = CellKind::Plain;
    PlaySoundEffect(StonesTurnSound);
}

void BlastSquare(Board& b, int32_t column, int32_t row) {
    for (int32_t c = column - 1; c <= column + 1; ++c) {
        for (int32_t r = row - 1; r <= row + 1; ++r) {
            if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
            b.kind[CellIndex(c, r)] = CellKind::Empty;  // only the kind changes, whatever it was
        }
    }
    PlaySoundEffect(BlastClearsSound);
}

void PaintColumn(Board& b, int32_t column, int32_t here, int32_t frame) {
    // Empty cells too, and Stones: the column shows the new colour at once, without animation.
    for (int32_t r = 0; r < kRows; ++r) {
        b.face[CellIndex(column, r)] = frame;
        b.target[CellIndex(column, r)] = frame;
    }
    b.kind[here] = CellKind::Plain;
    PlaySoundEffect(ColumnPaintedSound);
}

// Whole columns move, so every column stays compact. The wrapped column takes its old face as its target too.
void RotateLeft(Board& b) {
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t kind0 = b.kind[CellIndex(0, r)];
        const int32_t face0 = b.face[CellIndex(0, r)];
        for (int32_t c = 0; c < kColumns - 1; ++c)
            CopyCell(b, CellIndex(c, r), CellIndex(c + 1, r));
        b.kind[CellIndex(kColumns - 1, r)] = kind0;
        b.face[CellIndex(kColumns - 1, r)] = face0;
        b.target[CellIndex(kColumns - 1, r)] = face0;
    }
}

void RotateRight(Board& b) {
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t kind7 = b.kind[CellIndex(kColumns - 1, r)];
        const int32_t face7 = b.face[CellIndex(kColumns - 1, r)];
        for (int32_t c = kColumns - 2; c >= 0; --c)
            CopyCell(b, CellIndex(c + 1, r), CellIndex(c, r));
        b.kind[CellIndex(0, r)] = kind7;
        b.face[CellIndex(0, r)] = face7;
        b.target[CellIndex(0, r)] = face7;
    }
}

}  // namespace

bool Board::StepFlip() {
    if (++ruleCounters.flipCounter < kFlipRate) return false;
    ruleCounters.flipCounter = 0;
    int32_t moved = 0;
    for (int32_t c = 0; c < kColumns; ++c) {
        // KEPT(row-zero): row 0 never turns: the flip animation skips it.
        for (int32_t r = 1; r < kRows; ++r) {
            const int32_t i = CellIndex(c, r);
            if (kind[i] == CellKind::Empty || face[i] == target[i]) continue;
            face[i] += face[i] < target[i] ? 1 : -1;
            if (face[i] == 2 && kind[i] == CellKind::Mystery) {
                // Halfway through its turn a Mystery shows what it is: Blast 1 in 2, Paint or Shift 1 in 4.
                if (Rand() % 2 == 1) {
                    kind[i] = CellKind::Blast;
                } else {
                    kind[i] = Rand() % 2 == 0 ? CellKind::Paint : CellKind::Shift;
                }
            }
            ++moved;
        }
    }
    return moved == 0;
}

bool Board::StepGravity() {
    if (++ruleCounters.gravityCounter < kGravityRate) return false;
    ruleCounters.gravityCounter = 0;
    bool quiet = true;
    int32_t bonus = 0;

    // Scanning upward brings a whole stack down one row in one step, and no disc further than one row.
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = kRows - 2; r >= 0; --r) {
            const int32_t i = CellIndex(c, r);
            const int32_t below = CellIndex(c, r + 1);
            if (kind[i] == CellKind::Empty || kind[below] != CellKind::Empty) continue;
            CopyCell(*this, below, i);
            kind[i] = CellKind::Empty;  // its face and target keep their values
            quiet = false;
        }
    }

    // Any kinds count toward a full row; specials in it vanish without firing.
    for (int32_t r = 0; r < kRows; ++r) {
        if (!RowIsFullOfOneColour(*this, r)) continue;
        for (int32_t c = 0; c < kColumns; ++c)
            kind[CellIndex(c, r)] = CellKind::Empty;
        bonus += kRowBonus;
        pendingScore += bonus;
        PlaySoundEffect(RowClearsSound);
        quiet = false;
    }
    return quiet;
}

bool Board::TriggerSpecial() {
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            const int32_t i = CellIndex(c, r);
            const int32_t k = kind[i];
            if (k != CellKind::Blast && k != CellKind::Paint && k != CellKind::Shift) continue;
            if (face[i] != 0 && face[i] != 4) continue;  // still turning: passed over
            const bool colourOne = face[i] == 4;
            if (k == CellKind::Blast) {
                if (colourOne) {
                    BlastSquare(*this, c, r);
                } else {
                    BlastStonesToPlain(*this, i);
                }
            } else if (k == CellKind::Paint) {
                PaintColumn(*this, c, i, colourOne ? 0 : 4);
            } else {
                kind[i] = CellKind::Plain;
                if (colourOne) {
                    RotateRight(*this);
                } else {
                    RotateLeft(*this);
                }
                PlaySoundEffect(ColumnsShiftSound);
            }
            return false;  // one special per call
        }
    }
    return true;
}
