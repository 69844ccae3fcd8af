// Today's game: the same game for everyone on a UTC day. It starts from the title with D (or at once with
// --daily), and begins as a fresh start of the game would, with the board and the rule counters as at
// start-up and the random sequence at the day's state (docs/DAILY.md); from there the game's own rules play
// it. When it ends, the sequence goes on from the state it had when today's game began.
#pragma once

#include <cstdint>

#include "formats/day_line.h"
#include "game/board.h"
#include "modern/overlay.h"

namespace modern {

// The day that D and --daily start: today by the clock, or the day --daily named. Without a call, D does
// nothing (a program that cannot read the clock, or a clock outside 2000 to 2100).
void UseDailyDay(const daily::Day& day);
// The next game that starts is today's game of the day in use; startAtOnce: the first title frame starts it,
// as if D were pressed.
void ArmDailyGame(bool startAtOnce);
// Whether D starts today's game: a day is in use (the captions that name the title's keys mention it then).
bool DailyGameOffered();

// Of the live keys of a frame (before they are recorded): at the title, a fresh press of D starts today's
// game, and reads as Space for that frame.
void ApplyDailyKey(uint8_t state[256]);

// The loop's new-game hook: sets up today's game when one is armed, and restores the sequence after one.
void AtNewGame(Board& board);

// What a pass of the loop meant for today's game.
enum class DailyPass : uint8_t { None, Started, Playing, Ended };
// After each pass, with the loop's state now (the program's loop observer).
DailyPass NoteDailyPass(int32_t state);

// The day of today's game in play, or of the one that just ended while its board shows; null otherwise.
const daily::Day* ShownDailyDay();
// The game over of today's game is on screen: it has ended, and no game has started since.
bool DailyGameOverShown();
// The day's date, small, beside the score (outside the board), while ShownDailyDay is not null.
void LayoutDailyDate(Overlay& overlay);

// Tests only: everything back as at the start.
void ResetDailyForTest();

}  // namespace modern
