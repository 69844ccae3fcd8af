// The facts every pass of the main loop must leave true, and the tally of what the soak has seen.
#pragma once

#include <cstdint>

#include "loop/main_loop.h"

constexpr int32_t kMaxSpritesPerFrame = 281;

// What the soak has seen so far.
struct SoakTally {
    int64_t frames = 0;
    int64_t games = 0;          // new games started
    int64_t landings = 0;       // discs put down (entries into Flipping)
    int64_t paceEvents60 = 0;   // pace events begun at pace 60
    int64_t paceEvents110 = 0;  // pace events begun at pace 110
    int64_t rowClears = 0;      // rows cleared (sound effect 3)
    int64_t specialsFired = 0;  // blasts, repaints and shifts (sound effects 1, 2, 4, 5)
    int32_t highestPace = 0;
    int32_t mostSprites = 0;
};

// What one pass must be compared with: the pass before it.
struct FrameChecker {
    bool started = false;
    int32_t state = 0;
    int32_t pace = 0;
    int32_t landingCounter = 0;
    int32_t eventCounter = 0;
    int32_t eventPace = 0;    // the pace the running event began at
    bool bestSorted = false;  // the ranking was in descending order at the first pass
    uint32_t best[3] = {};
    int32_t firstLandingCounter = 0;
};

// Checks one pass. Returns null when every fact holds, else a description of the first broken one
// (in a buffer that the next call overwrites). sprites is the number of DrawSprite calls of the pass.
const char* CheckPass(FrameChecker& checker, const FrameView& view, int32_t sprites, SoakTally& tally);

// Checks the end of the run: every settled landing was seen land. Null when it holds.
const char* CheckRunEnd(const FrameChecker& checker, const SoakTally& tally);
