// The game's entry function and its only loop.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/game_state.h"
#include "game/ranking.h"

// What a pass of the loop leaves, for the simulator's trace and for tests.
struct FrameView {
    const int32_t& state;
    const int32_t& titleCounter;
    const Board& board;
    const Ranking& ranking;
};

// Optional watchers of the loop; null members are skipped. They cost one test per pass when unset.
struct LoopObserver {
    void (*afterPass)(const FrameView& view) = nullptr;      // after step 12 of every pass
    void (*afterShutdown)(const FrameView& view) = nullptr;  // after the final ranking save
};
void SetLoopObserver(const LoopObserver& observer);

// Called as a game starts, after the ranking's save and before the board's half of the new game (today's game
// sets the board and the random sequence there); null, the start, for none.
void SetNewGameHook(void (*hook)(Board& board));

// Runs the whole game; returns 0 when the loop has ended. A fatal error ends the process inside.
int WinMain();
