// The frames to each paced one.
#include "platform/frame_pace.h"

namespace {
int32_t g_framesPerPace = 1;
}  // namespace

int32_t FramesPerPace() {
    return g_framesPerPace;
}

void SetFramesPerPace(int32_t frames) {
    g_framesPerPace = frames < 1 ? 1 : frames;
}
