// Nanoseconds per call of the board rules that do the most work in one frame. Each iteration copies a
// prepared Board (a plain block of 1,276 bytes) and runs the rule on the copy; BM_CopyBoard measures the
// copy alone, to be subtracted.
#include <benchmark/benchmark.h>

#include "game/board.h"

namespace {

void SetDisc(Board& b, int32_t column, int32_t row, int32_t kind, int32_t colour) {
    const int32_t i = CellIndex(column, row);
    b.kind[i] = kind;
    b.face[i] = FaceOfColour(colour);
    b.target[i] = FaceOfColour(colour);
}

// Every cell Plain, colours in a checkerboard: no row is of one colour, nothing can fall.
Board FullBoard() {
    Board b{};
    for (int32_t c = 0; c < kColumns; ++c)
        for (int32_t r = 0; r < kRows; ++r)
            SetDisc(b, c, r, CellKind::Plain, (c + r) % 2);
    return b;
}

// A disc of colour 1 landing at column 3, row 5 closes runs of colour 0 along all seven lines: 19 captures.
constexpr int32_t kLandingColumn = 3;
constexpr int32_t kLandingRow = 5;
Board CaptureBoard() {
    Board b{};
    const int32_t tops[kColumns] = {2, 3, 4, 6, 4, 3, 2, 1};
    for (int32_t c = 0; c < kColumns; ++c)
        for (int32_t r = tops[c]; r < kRows; ++r)
            SetDisc(b, c, r, CellKind::Plain, 0);
    const int32_t closers[7][2] = {{0, 5}, {7, 5}, {3, 10}, {0, 8}, {7, 9}, {0, 2}, {7, 1}};
    for (const auto& at : closers)
        SetDisc(b, at[0], at[1], CellKind::Plain, 1);
    return b;
}

void BM_CopyBoard(benchmark::State& state) {
    const Board prepared = FullBoard();
    for (auto _ : state) {
        Board b = prepared;
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBoard);

void BM_PlaceDisc(benchmark::State& state) {
    const Board prepared = CaptureBoard();
    int32_t captured = 0;
    for (auto _ : state) {
        Board b = prepared;
        captured = b.PlaceDisc(kLandingColumn, kLandingRow, 1);
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
    state.counters["captured"] = captured;
}
BENCHMARK(BM_PlaceDisc);

// One gravity step (the 20th call) on a full board: every cell is looked at, nothing moves or clears.
void BM_StepGravityFull(benchmark::State& state) {
    const Board prepared = FullBoard();
    for (auto _ : state) {
        Board b = prepared;
        ruleCounters.gravityCounter = 19;
        benchmark::DoNotOptimize(b.StepGravity());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepGravityFull);

// One gravity step on a full board whose bottom row is of one colour and clears; the row above has a gap,
// so the stack over it comes down one row.
void BM_StepGravityClearing(benchmark::State& state) {
    Board prepared = FullBoard();
    for (int32_t c = 0; c < kColumns; ++c)
        SetDisc(prepared, c, kRows - 1, CellKind::Plain, 1);
    prepared.kind[CellIndex(2, 11)] = CellKind::Empty;
    for (auto _ : state) {
        Board b = prepared;
        ruleCounters.gravityCounter = 19;
        benchmark::DoNotOptimize(b.StepGravity());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepGravityClearing);

// TriggerSpecial on a full board with one revealed special in the last cell it scans (column 7, row 12),
// or none. The sound each plays goes nowhere: no sounds are loaded.
enum SpecialCase : int64_t { kNone, kBlastSquare, kBlastStones, kPaint, kShift };
void BM_TriggerSpecial(benchmark::State& state) {
    Board prepared = FullBoard();
    switch (state.range(0)) {
        case kBlastSquare:
            SetDisc(prepared, 7, 12, CellKind::Blast, 1);
            break;
        case kBlastStones:
            SetDisc(prepared, 7, 12, CellKind::Blast, 0);
            break;
        case kPaint:
            SetDisc(prepared, 7, 12, CellKind::Paint, 0);
            break;
        case kShift:
            SetDisc(prepared, 7, 12, CellKind::Shift, 1);
            break;
        default:
            break;
    }
    const char* const labels[] = {"none", "blast square", "blast stones", "paint", "shift"};
    state.SetLabel(labels[state.range(0)]);
    for (auto _ : state) {
        Board b = prepared;
        benchmark::DoNotOptimize(b.TriggerSpecial());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TriggerSpecial)->DenseRange(kNone, kShift);

// PushRow on a full board: every column moves up and loses its top disc; ten random numbers are drawn.
void BM_PushRow(benchmark::State& state) {
    const Board prepared = FullBoard();
    for (auto _ : state) {
        Board b = prepared;
        b.PushRow();
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PushRow);

}  // namespace

BENCHMARK_MAIN();
