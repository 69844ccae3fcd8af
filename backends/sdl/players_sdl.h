// The players' features in the SDL back end: the window's remembered size and fullscreen state, integer
// scaling, the players' events, and the sound's own entry points. The features themselves are modern/'s,
// reached through the face alone.
#pragma once

#include <SDL.h>

#include <cstddef>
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

// --- Sound (sound_sdl.cpp).
// SDL's audio callback: the next length bytes of the shared mix, 16-bit stereo at 44.1 kHz.
void FeedAudioDevice(void* unused, Uint8* stream, int length);
// The mix opened with no device behind it: effects start and FeedAudioDevice, called by hand, plays them
// (the tests of the mix itself).
Performance* OpenMixWithoutDevice();
// How many effects are sounding.
size_t SoundsPlaying();

}  // namespace backend
