// A fault switch for the tests of a lost picture: KARVUN_LOST_PRESENTS=FIRST,COUNT in the environment makes
// the presents numbered FIRST to FIRST+COUNT-1 (from 0) report a lost device, as a locked screen or a
// display change would, so that a test can watch the game go on and its picture come back.
#pragma once

#include <cstdint>

struct LostPresents {
    int64_t first = 0;
    int64_t count = 0;  // 0: the switch is off
    bool Lost(int64_t present) const { return count > 0 && present >= first && present - first < count; }
};

// "FIRST,COUNT", two whole numbers from 0; anything else (or null) turns the switch off.
LostPresents ParseLostPresents(const char* text);
LostPresents LostPresentsFromEnvironment();
