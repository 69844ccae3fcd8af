// The players' features in the SDL back end: the window's remembered size and fullscreen state, integer
// scaling, the players' events, and the mixing. The features themselves are modern/'s, reached through the
// face alone.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"

namespace backend {

// The game's window at the remembered size and fullscreen state, never smaller than 320 x 240.
SDL_Window* CreatePlayersWindow(const char* title);
// Keeps the window's state for the settings, just before it is destroyed.
void KeepWindowState(SDL_Window* window);
// Every event of the message pump goes here first: the window's size changes, the focus and the player's
// keys become the players' events (platform/players.h).
void HandlePlayerEvent(const SDL_Event& event);
// At each frame's clear: the window's least size and the scaling brought up to date.
void KeepScaling(Device* device);

// --- Sound (mixing_sdl.cpp).
// After the mixer opens: every channel at a 32nd of full level, so that no sum of them can clip, and the
// limiter over the mixed sound, which gives the level back and keeps peaks below full scale.
void SetUpMixing();

}  // namespace backend
