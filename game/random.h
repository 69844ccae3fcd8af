// The game's one random sequence: the C library's rand as the game was built with, never seeded.
#pragma once

#include <cstdint>

// The next value, 0 to 32767: state <- state * 214013 + 2531011 (mod 2^32), bits 16 to 30 of the new state.
int32_t Rand();

// How many values have been drawn since the process started (the simulator prints it).
uint64_t RandDrawCount();

// Tests only: back to state 1 and a draw count of 0.
void ResetRandomForTest();
