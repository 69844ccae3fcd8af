// A long run of every board rule in the order of the game's states: no allocation, and the board's invariants
// hold at every moment the rules promise them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

// Every allocation of this program passes here. The release functions stay out of line, so that the compiler
// never pairs an inlined free with a new expression.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct RunFacts {
    int64_t landings = 0;
    int64_t games = 0;
    int64_t events = 0;
    int64_t brokenInvariants = 0;
};

// Every column compact (occupied cells one run down to row 12) and every occupied cell a valid disc.
bool Compact(const Board& board) {
    for (int32_t column = 0; column < kColumns; ++column) {
        bool seenDisc = false;
        for (int32_t row = 0; row < kRows; ++row) {
            const int32_t i = CellIndex(column, row);
            if (board.kind[i] == CellKind::Empty) {
                if (seenDisc) return false;
                continue;
            }
            seenDisc = true;
            if (board.kind[i] < CellKind::Plain || board.kind[i] > CellKind::Stone) return false;
            if (board.face[i] < 0 || board.face[i] > 4) return false;
            if (board.target[i] != 0 && board.target[i] != 4) return false;
        }
    }
    return true;
}

// After a flip phase, rows 1 to 12 rest.
bool Resting(const Board& board) {
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 1; row < kRows; ++row) {
            const int32_t i = CellIndex(column, row);
            if (board.kind[i] != CellKind::Empty && board.face[i] != board.target[i]) return false;
        }
    }
    return true;
}

// The column with the fewest discs, ties broken by the frame number so that every column gets its turn.
int32_t LowestColumn(const Board& board, int64_t frame) {
    int32_t best = 0;
    int32_t bestHeight = kRows + 1;
    for (int32_t k = 0; k < kColumns; ++k) {
        const int32_t column = static_cast<int32_t>((frame + k) % kColumns);
        int32_t height = 0;
        for (int32_t row = 0; row < kRows; ++row)
            height += board.kind[CellIndex(column, row)] != CellKind::Empty;
        if (height < bestHeight) {
            best = column;
            bestHeight = height;
        }
    }
    return best;
}

// The frames of the game with Down always held; the driver aims each new disc at the lowest column.
RunFacts PlayFrames(Board& board, int64_t frames) {
    int32_t state = GameState::Falling;
    RunFacts facts;
    board.NewGame();
    for (int64_t frame = 0; frame < frames; ++frame) {
        if (board.StepMascot().eventRuns) {
            if (state != GameState::Event) ++facts.events;
            state = GameState::Event;
            continue;
        }
        if (state == GameState::Event) state = GameState::Falling;
        switch (state) {
            case GameState::Falling:
                if (board.StepFall()) state = GameState::Flipping;
                break;
            case GameState::Flipping:
                if (board.StepFlip()) {
                    facts.brokenInvariants += !Resting(board);
                    state = GameState::Settling;
                }
                break;
            case GameState::Settling:
                if (board.StepGravity() && board.TriggerSpecial()) {
                    facts.brokenInvariants += !Compact(board);
                    board.StepPace();
                    board.AdvanceQueue();
                    ++facts.landings;
                    facts.brokenInvariants += !Compact(board);
                    board.pieceColumn = LowestColumn(board, frame);
                    if (board.kind[CellIndex(board.pieceColumn, 0)] != CellKind::Empty) {
                        ++facts.games;
                        board.NewGame();
                        // Games end long before the pace climbs far; some start near an event level.
                        board.pace = facts.games % 3 == 1 ? 58 : facts.games % 3 == 2 ? 108 : 0;
                    }
                    state = GameState::Falling;
                }
                break;
            case GameState::Event:
                break;
        }
        board.pendingScore = 0;
    }
    return facts;
}

TEST(RulesAllocationTest, AHundredThousandFramesOfPlayAllocateNothingAndKeepTheBoardValid) {
    if (g_pKeyboard == nullptr) {
        if (g_hWnd == nullptr) InitWindow("rules");
        InitInput();
    }
    const uint8_t down[] = {DIK_DOWN};
    headless::SetHeldKeysForTest(down, 1);
    Board board;
    board.Reset();

    // The counter itself must see an allocation.
    static int* volatile probe = nullptr;
    const int64_t probeBefore = g_allocations.load();
    probe = new int(1);
    delete probe;
    ASSERT_EQ(g_allocations.load() - probeBefore, 1);

    const int64_t before = g_allocations.load();
    const RunFacts facts = PlayFrames(board, 100000);
    const int64_t allocations = g_allocations.load() - before;

    headless::SetHeldKeysForTest(nullptr, 0);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(facts.brokenInvariants, 0);
    // The run must have reached the parts it is meant to cover.
    EXPECT_GT(facts.landings, 500);
    EXPECT_GT(facts.games, 5);
    EXPECT_GT(facts.events, 0);
    RecordProperty("landings", static_cast<int>(facts.landings));
    std::printf("landings %lld, games %lld, events %lld, draws %llu\n",
                static_cast<long long>(facts.landings), static_cast<long long>(facts.games),
                static_cast<long long>(facts.events), static_cast<unsigned long long>(RandDrawCount()));
}

}  // namespace
