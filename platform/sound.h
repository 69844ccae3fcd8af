// The eight sound effects, played by number.
#pragma once

#include <cstdint>

#include "platform/backend.h"

void InitSound();
void LoadSounds(int32_t count, const char* const* names);
void PlaySoundEffect(int32_t number);  // a number outside the table plays nothing
void ReleaseSounds();
void CloseSound();

// Sounds beyond the game's eight (the player's more sounds): loaded once the sound system runs, a file that
// cannot be used left out with one line on stderr (the game goes on without it); played by number without
// the observer, so that no trace of the game sees them. ReleaseSounds releases them too.
void LoadMoreSounds(int32_t count, const char* const* names);
void PlayMoreSound(int32_t number);

// The windowed game's choices. Unwanted, InitSound opens no sound device: nothing is loaded or played, as
// when the sound system has no performance. The hint, when set, goes to stderr before any fatal error of
// InitSound (a device that fails), to tell the player how to play without sound.
void SetSoundWanted(bool wanted);
void SetSoundDeviceHint(const char* hint);
// The windowed game's choice: a sound device that cannot be opened leaves the game silent, as unwanted sound
// does, instead of ending it. The hint then says (in --verbose) how to get sound back.
void SetSilentWithoutDevice(bool silent);
// After InitSound: whether it went on silent for want of a device, and the system's words on why ("" when
// it gave none).
bool SoundDeviceMissing();
const char* SoundDeviceFailure();

// Watches every PlaySoundEffect call (the simulator's trace, tests).
using SoundObserver = void (*)(int32_t number);
void SetSoundObserver(SoundObserver observer);
