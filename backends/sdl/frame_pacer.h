// Holds the game to exactly 60 frames a second on the monotonic clock, whatever the display's refresh.
#pragma once

#include "platform/frame_grid.h"

// Books a frame on the shared grid and sleeps until its deadline on the monotonic clock (in nanoseconds).
void PaceFrame(FramePacer& pacer);
