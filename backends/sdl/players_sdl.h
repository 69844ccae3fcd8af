// The players' additions in the windowed back end: pause, volume and its overlay, the window's remembered
// size and fullscreen state, integer scaling. Each is hooked into the back end by one call line.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "modern/volume.h"
#include "modern/window_choices.h"
#include "platform/backend.h"

namespace backend {

// Before the window opens: the player's choices to start with (without a call, the defaults).
void UsePlayerChoices(const players::WindowChoices& window, const players::Volume& volume);
// The choices as they are now: the window's size and fullscreen state as it was closed, the volume and mute
// as the player left them.
players::WindowChoices PlayerWindowChoices();
players::Volume PlayerVolume();

// --- Hooks.
// The game's window at the remembered size and fullscreen state, never smaller than 320 x 240.
SDL_Window* CreatePlayersWindow(const char* title);
// Keeps the window's state for the settings, just before it is destroyed.
void KeepWindowState(SDL_Window* window);
// Every event of the message pump goes here first. P or Pause pauses: the pump does not return until the
// same key resumes or the window is closed, so no pass of the game's loop runs meanwhile. True when the
// window was closed while paused.
bool HandlePlayerEvent(const SDL_Event& event);
// The frame's clear and copies, kept so that the paused picture can be drawn again at any window size.
void KeepClear(Device* device, uint32_t argb);
void KeepCopy(Texture* texture, const SDL_Rect& source, const SDL_Rect& target);
// Just before the frame is shown: the volume overlay while it is due.
void DrawPlayerOverlay(Device* device);

// --- Sound (mixing_sdl.cpp).
// After the mixer opens: every channel at a 32nd of full level, so that no sum of them can clip, and the
// limiter over the mixed sound, which gives the level back and keeps peaks below full scale.
void SetUpMixing();
void SetMixGain(float gain);    // the player's volume, 0 to 1
void PauseSounds(bool paused);  // every sounding effect stops where it is, and goes on

}  // namespace backend
