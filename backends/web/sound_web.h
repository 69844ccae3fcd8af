// The page's sound path's own entry points, beside the sound primitives of platform/backend.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/backend.h"

namespace backend {

// What the page's worklet is given: the next frames of the shared mix, 16-bit stereo.
void FeedPage(int16_t* samples, size_t frames);
// The mix opened at 44.1 kHz with no device behind it: effects start and FeedPage, called by hand, plays
// them (the tests of the mix itself).
Performance* OpenMixWithoutDevice();

}  // namespace backend
