// The SDL back end's input: the gamepads through SDL's game controllers (their arrival, departure and Start
// button).
#pragma once

#include <SDL.h>

#include "backends/sdl/pad_sdl.h"

namespace backend {

// For the back end's own files: the pads' subsystem, started and stopped with the keyboard.
void StartGamepads();
void StopGamepads();
// The message pump's SDL_PollEvent: the pads' events are handled on the way, and a pad's Start arrives as
// the Pause key (which pauses and resumes, as the keyboard's does).
int PollInputEvent(SDL_Event* event);

}  // namespace backend
