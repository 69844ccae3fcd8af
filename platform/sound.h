// The eight sound effects, played by number.
#pragma once

#include <cstdint>

#include "platform/backend.h"

void InitSound();
void LoadSounds(int32_t count, const char* const* names);
void PlaySoundEffect(int32_t number);  // a number outside the table plays nothing
void ReleaseSounds();
void CloseSound();

// The windowed game's choices. Unwanted, InitSound opens no sound device: nothing is loaded or played, as
// when the sound system has no performance. The hint, when set, goes to stderr before any fatal error of
// InitSound (a device that fails), to tell the player how to play without sound.
void SetSoundWanted(bool wanted);
void SetSoundDeviceHint(const char* hint);

// Watches every PlaySoundEffect call (the simulator's trace, tests).
using SoundObserver = void (*)(int32_t number);
void SetSoundObserver(SoundObserver observer);
