// The windowed game's key state: one snapshot per frame of the keyboard, the extra keys and the gamepads (or
// of a recording being shown), and the gamepads' arrival, departure and Start button.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/pad_state.h"

namespace backend {

struct Keyboard;

// Set before the game starts. The keyboard counts whichever window has the focus (true, as the game was
// designed) or only while the game's window has it; the gamepads count either way.
void SetKeyboardInBackground(bool background);
// What the player's additions make of each snapshot: the keyboard's 256 bytes (after the focus rule) and the
// pads plugged in, as they stand; it adds the keys they stand for. Without it the pads do nothing.
using KeyAdditions = void (*)(uint8_t state[256], const PadState* pads, int32_t padCount);
void SetKeyAdditions(KeyAdditions add);
// Shows a recording of frames frames instead of reading any key: keysAt gives the 256 bytes of each frame.
// The window closes after the last one.
using RecordedKeys = void (*)(int64_t frame, uint8_t state[256]);
void SetReplay(RecordedKeys keysAt, int64_t frames);

// The key state of the frame that ended last (or is running), as every poll of it saw it.
const uint8_t* FrameKeys();

// For the back end's own files: the pads' subsystem, started and stopped with the keyboard.
void StartGamepads();
void StopGamepads();
// The frame's snapshot: taken at the frame's first read, handed to every read after it.
bool ReadFrameKeys(Keyboard* keyboard, uint8_t state[256]);
// The keyboard itself, read afresh (keyboard_sdl.cpp).
bool ReadLiveKeyboard(Keyboard* keyboard, uint8_t state[256]);
// The message pump's SDL_PollEvent: a frame ends at each call; the pads' events are handled on the way, a
// pad's Start arrives as the Pause key (which pauses and resumes, as the keyboard's does), and in a replay
// Escape or the recording's end arrive as SDL_QUIT.
int PollInputEvent(SDL_Event* event);

}  // namespace backend
