// The board record, its cell kinds, the rule counters and every rule that changes the board.
#pragma once

#include <cstdint>
#include <type_traits>

#include "game/mascot.h"

constexpr int32_t kColumns = 8;
constexpr int32_t kRows = 13;
constexpr int32_t kCells = kColumns * kRows;

// Where each new disc enters the board: the top of the fifth column. A game ends when this cell is taken.
constexpr int32_t kEntryColumn = 4;
constexpr int32_t kEntryRow = 0;

// A column's 13 cells are consecutive.
constexpr int32_t CellIndex(int32_t column, int32_t row) {
    return column * kRows + row;
}

// The kinds of cell, plain integers as the kind layer holds them; named CellKind::Empty and so on, so that
// no common word stands at global scope.
namespace CellKind {
enum : int32_t {
    Empty = 0,
    Plain = 1,
    Mystery = 2,
    Blast = 3,
    Paint = 4,
    Shift = 5,
    Stone = 6,
};
}  // namespace CellKind

// Flip frames: 0 shows colour 0, 4 shows colour 1, 1 to 3 are a disc turning over.
constexpr int32_t FaceOfColour(int32_t colour) {
    return 4 * colour;
}

struct Board {
    int32_t kind[kCells];    // CellKind of each cell
    int32_t face[kCells];    // flip frame shown, 0 to 4; every rule reads a disc's colour from it
    int32_t target[kCells];  // flip frame turned toward, 0 or 4; only the flip animation reads it
    int32_t pieceColour;
    int32_t nextColour;
    int32_t afterNextColour;
    int32_t pieceColumn;
    int32_t pieceRow;
    int32_t pace;
    int32_t pendingScore;

    // board.cpp
    void Reset();
    void NewGame();  // the board's half of a new game
    void AdvanceQueue();
    void PushRow();
    // capture.cpp
    int32_t PlaceDisc(int32_t column, int32_t row, int32_t colour);
    // settling.cpp
    bool StepFlip();
    bool StepGravity();
    bool TriggerSpecial();
    // pace.cpp
    void StepPace();
    MascotStep StepMascot();  // what the mascot shows; eventRuns while the pace event goes on
    // fall.cpp
    bool StepFall();
};

static_assert(std::is_standard_layout_v<Board> && std::is_trivially_copyable_v<Board>);
static_assert(sizeof(Board) == sizeof(int32_t) * (3 * kCells + 7));

// The frame counters the rules share, in one record. It lives for the whole process; no new game resets it.
struct RuleCounters {
    int32_t fallCounter;     // StepFall calls since the disc last descended or landed
    int32_t flipCounter;     // StepFlip calls since the last flip step, 0 to 9
    int32_t gravityCounter;  // StepGravity calls since the last gravity step, 0 to 19
    int32_t landingCounter;  // settled landings since the process started
    int32_t eventCounter;    // frame of the running pace event, 1 to 340; 0 when none runs
};
extern RuleCounters ruleCounters;

// Tests only: all five counters back to 0.
void ResetCountersForTest();
