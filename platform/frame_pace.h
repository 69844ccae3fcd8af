// How many frames go to each one shown at the display's pace: 1, except while a recording is watched faster
// (the players' features set it; a back end's pacing reads it).
#pragma once

#include <cstdint>

int32_t FramesPerPace();
void SetFramesPerPace(int32_t frames);  // 1 or more
