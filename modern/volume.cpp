// Volume steps and mute.
#include "modern/volume.h"

namespace modern {

void StepVolume(Volume& volume, int32_t direction) {
    // A direction of 0 steps down too.
    const int32_t level = volume.level + (direction > 0 ? 1 : -1);
    volume.level = level < 0 ? 0 : (level > 10 ? 10 : level);
    // Even a step held at 0 or 10 unmutes.
    volume.muted = false;
}

void ToggleMute(Volume& volume) {
    volume.muted = !volume.muted;
}

float VolumeGain(const Volume& volume) {
    if (volume.muted) return 0.0f;
    const float tenths = static_cast<float>(volume.level) / 10.0f;
    // Squared, so level 5 gives 0.25, not 0.5.
    return tenths * tenths;
}

}  // namespace modern
