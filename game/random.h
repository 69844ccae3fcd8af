// The game's one random sequence: the C library's rand as the game was built with, never seeded.
#pragma once

#include <cstdint>

// The next value, 0 to 32767: state <- state * 214013 + 2531011 (mod 2^32), bits 16 to 30 of the new state.
int32_t Rand();

// How many values have been drawn since the process started (the simulator prints it).
uint64_t RandDrawCount();

// The sequence's 32-bit state now, and a state to go on from (today's game sets one; the draw count goes on
// counting the values actually drawn).
uint32_t RandState();
void SetRandState(uint32_t state);

// The state the sequence has after draws values from start, computed in a few dozen steps however large
// draws is (the step composed with itself by squaring).
uint32_t RandStateAfter(uint32_t start, uint64_t draws);

// Tests only: back to state 1 and a draw count of 0.
void ResetRandomForTest();
