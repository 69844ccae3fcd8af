// Holds the game to exactly 60 frames a second on the monotonic clock, whatever the display's refresh.
#pragma once

#include "platform/frame_grid.h"

// Books a frame on the shared grid and waits until its deadline on the monotonic clock (in nanoseconds): a
// sleep, and for a frame that will be shown, a spin through the last part (NextSpinMargin), so that it is not
// late by the time a woken thread waits for a processor.
void PaceFrame(FramePacer& pacer, bool shown);
