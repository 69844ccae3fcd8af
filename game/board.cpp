// The board's basic operations: Reset, the colour queue and the rising row; the shared rule counters.
#include "game/board.h"

#include "game/random.h"

RuleCounters ruleCounters{};

void ResetCountersForTest() {
    ruleCounters = RuleCounters{};
}

void Board::AdvanceQueue() {
    pieceColour = nextColour;
    nextColour = afterNextColour;
    afterNextColour = Rand() % 2;  // colour 1 when odd
    pieceColumn = kEntryColumn;
    pieceRow = kEntryRow;
}

void Board::Reset() {
    for (int32_t i = 0; i < kCells; ++i)
        kind[i] = CellKind::Empty;  // face and target are left as they are
    pendingScore = 0;
    pace = 0;
    // The first two calls only push out what the queue held before.
    AdvanceQueue();
    AdvanceQueue();
    AdvanceQueue();
}

void Board::NewGame() {
    for (int32_t i = 0; i < kCells; ++i)
        kind[i] = CellKind::Empty;  // face and target are left as they are
    pendingScore = 0;
    pace = 0;
    AdvanceQueue();
    for (int32_t i = 0; i < 4; ++i)
        PushRow();  // silent
}

void Board::PushRow() {
    for (int32_t c = 0; c < kColumns; ++c) {
        // Whatever row 0 held is lost, without score and without ending the game.
        for (int32_t r = 1; r < kRows; ++r) {
            const int32_t from = CellIndex(c, r);
            const int32_t to = CellIndex(c, r - 1);
            kind[to] = kind[from];
            face[to] = face[from];
            target[to] = target[from];
        }
        const int32_t bottom = CellIndex(c, kRows - 1);
        kind[bottom] = CellKind::Plain;
        // Colour 1 when even: the opposite parity of the colour queue's.
        const int32_t frame = Rand() % 2 == 0 ? 4 : 0;
        face[bottom] = frame;
        target[bottom] = frame;
    }
    const int32_t special = Rand() % 4 != 0 ? CellKind::Mystery : CellKind::Stone;
    const int32_t column = Rand() % 8;
    kind[CellIndex(column, kRows - 1)] = special;  // keeps the colour drawn for it
}
