// The eight sound effects, played by number.
#pragma once

#include <cstdint>

#include "platform/backend.h"

void InitSound();
void LoadSounds(int32_t count, const char* const* names);
void PlaySoundEffect(int32_t number);  // a number outside the table plays nothing
void ReleaseSounds();
void CloseSound();

// Watches every PlaySoundEffect call (the simulator's trace, tests).
using SoundObserver = void (*)(int32_t number);
void SetSoundObserver(SoundObserver observer);
