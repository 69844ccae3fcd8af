// The game's one random sequence.
#include "game/random.h"

namespace {
uint32_t g_randState = 1;
uint64_t g_randDraws = 0;
}  // namespace

int32_t Rand() {
    g_randState = g_randState * 214013u + 2531011u;
    ++g_randDraws;
    return static_cast<int32_t>((g_randState >> 16) & 0x7FFFu);
}

uint64_t RandDrawCount() {
    return g_randDraws;
}

void ResetRandomForTest() {
    g_randState = 1;
    g_randDraws = 0;
}
