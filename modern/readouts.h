// The readouts beside the board, for players who want the numbers the game keeps to itself: the pace with
// the landings until the pace show, the landings until a new row rises, and after a game its numbers. They
// only read the game.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "modern/overlay.h"

namespace modern {

// The game in play, or the last one played, counted pass by pass.
struct GameNumbers {
    int32_t landings = 0;  // discs landed
    int32_t captured = 0;  // discs turned by captures
    int32_t rows = 0;      // rows cleared
    int32_t longest = 0;   // the most discs one landing turned
};

// One pass of the loop from state before to state after: turned, the discs its landing set turning;
// gained, what the score grew by in the pass. A new game starts the numbers afresh.
void CountGameNumbers(GameNumbers& numbers, int32_t before, int32_t after, int32_t turned, int32_t gained);

// The rows one gravity step cleared for a bonus of gained: 400 for the first, 800 for the second, and so on.
int32_t RowsOfBonus(int32_t gained);

// The landings until the pace show begins, by the pace's own growth from this pace and the landings
// counted so far (the run's, as the rules count them); 0 while the pace stands at a show's level.
int32_t LandingsUntilPaceShow(int32_t pace, int32_t landingsSoFar);
// The landings until a row rises from the bottom at the latest: the next eighth landing, or the next one
// while a column runs low.
int32_t LandingsUntilRisingRow(const Board& board, int32_t landingsSoFar);

// Beside the board, under the ranking: the pace and what comes next, in play.
void AddPaceReadout(Overlay& overlay, const Board& board, int32_t landingsSoFar, bool showing);
// The same place, on the title after a game: that game's numbers.
void AddGameNumbers(Overlay& overlay, const GameNumbers& numbers);

}  // namespace modern
