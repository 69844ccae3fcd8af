// The DirectSound path's own entry points, beside the sound primitives of platform/backend.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/backend.h"

namespace backend {

// What the feeder writes into the stream buffer: the next frames of the shared mix, 16-bit stereo at 44.1
// kHz.
void FeedStream(int16_t* samples, size_t frames);
// The mix opened with no device behind it: effects start and FeedStream, called by hand, plays them (the
// tests of the mix itself).
Performance* OpenMixWithoutDevice();

}  // namespace backend
