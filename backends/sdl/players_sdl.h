// The players' features in the SDL back end: the window's remembered size and fullscreen state, integer
// scaling, the frame kept for the paused picture, and the mixing. The features themselves are modern/'s;
// each is hooked into the back end by one call line.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"

namespace backend {

// The game's window at the remembered size and fullscreen state, never smaller than 320 x 240.
SDL_Window* CreatePlayersWindow(const char* title);
// Keeps the window's state for the settings, just before it is destroyed.
void KeepWindowState(SDL_Window* window);
// Every event of the message pump goes here first: the window's size changes, and the player's keys (pause,
// volume, fullscreen), which the players' features act on. True when the window was closed while paused.
bool HandlePlayerEvent(const SDL_Event& event);
// The frame's clear, kept (with its copies) for the paused picture; the scaling brought up to date.
void KeepClear(Device* device, uint32_t argb);
void KeepCopy(Texture* texture, const SDL_Rect& source, const SDL_Rect& target);

// --- Sound (mixing_sdl.cpp).
// After the mixer opens: every channel at a 32nd of full level, so that no sum of them can clip, and the
// limiter over the mixed sound, which gives the level back and keeps peaks below full scale.
void SetUpMixing();

}  // namespace backend
