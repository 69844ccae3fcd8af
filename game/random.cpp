// The game's one random sequence.
#include "game/random.h"

namespace {
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

uint32_t g_randState = 1;
uint64_t g_randDraws = 0;
}  // namespace

int32_t Rand() {
    g_randState = g_randState * kMultiplier + kIncrement;
    ++g_randDraws;
    return static_cast<int32_t>((g_randState >> 16) & 0x7FFFu);
}

uint64_t RandDrawCount() {
    return g_randDraws;
}

uint32_t RandState() {
    return g_randState;
}

void SetRandState(uint32_t state) {
    g_randState = state;
}

uint32_t RandStateAfter(uint32_t start, uint64_t draws) {
    // x -> a x + c, applied 2^k times, is x -> A x + C; two of those compose into x -> A A x + (A C + C).
    uint32_t stepMul = kMultiplier;
    uint32_t stepAdd = kIncrement;
    uint32_t state = start;
    for (; draws != 0; draws >>= 1) {
        if ((draws & 1u) != 0) state = state * stepMul + stepAdd;
        stepAdd = stepMul * stepAdd + stepAdd;
        stepMul = stepMul * stepMul;
    }
    return state;
}

void ResetRandomForTest() {
    g_randState = 1;
    g_randDraws = 0;
}
