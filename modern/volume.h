// The player's volume: ten steps and a mute switch, and the gain they give the mixed sound.
#pragma once

#include <cstdint>

namespace modern {

struct Volume {
    int32_t level = 10;  // tenths, 0 to 10
    bool muted = false;
    bool operator==(const Volume&) const = default;
};

// One step up (+1) or down (-1), held between 0 and 10. Changing the level also unmutes, so that the
// player hears the level chosen.
void StepVolume(Volume& volume, int32_t direction);
void ToggleMute(Volume& volume);

// The factor on every sample: 0 when muted, otherwise the square of the level in tenths, so that each step
// sounds about as large as the next (1 at full volume, about -6 dB at 7, -12 dB at 5).
float VolumeGain(const Volume& volume);

}  // namespace modern
