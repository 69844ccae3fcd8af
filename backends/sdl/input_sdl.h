// The SDL back end's input: the gamepads through SDL's game controllers (their arrival, departure and Start
// button), and the message pump's end of each frame's key snapshot (modern/frame_keys.h).
#pragma once

#include <SDL.h>

namespace backend {

// For the back end's own files: the pads' subsystem, started and stopped with the keyboard.
void StartGamepads();
void StopGamepads();
// The message pump's SDL_PollEvent: a frame ends at each call; the pads' events are handled on the way, a
// pad's Start arrives as the Pause key (which pauses and resumes, as the keyboard's does), and in a replay
// Escape or the recording's end arrive as SDL_QUIT.
int PollInputEvent(SDL_Event* event);

}  // namespace backend
