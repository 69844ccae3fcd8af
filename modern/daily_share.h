// Sharing today's game: on its game over, C puts one line on the clipboard ("Karvun 2026-12-19: 1,723 pt,
// 84 discs"), and the screen says where its recording is, today's best and the streak.
#pragma once

#include <string>

#include "modern/daily_keeper.h"
#include "modern/overlay.h"

namespace modern {

// The line to share: the day, the score with a comma between thousands, the discs landed.
std::string ShareLine(const DailyResult& result);

// A key pressed in the game's window: C on the game over of today's game copies its share line. True when
// it did something with the key.
bool OnDailyShareKey(uint8_t code);

// The lines under the date on today's game's game over: the best, the streak, the recording, the key.
void LayoutDailyGameOver(Overlay& overlay);

// Tests only: as at the start.
void ResetDailyShareForTest();

}  // namespace modern
