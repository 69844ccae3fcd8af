// Where the players' features (modern/) attach to the game: the face's own functions call these hooks at the
// places every frame and every message passes through, so that no back end and no program wires them by
// hand. Unset hooks are skipped; the simulator sets none, and the game then runs exactly as it was made.
//
//   BeginDraw        -> frameBegins   (after the frame's clear)
//   DrawTextureRect  -> sprite        (each copy of the game's frame)
//   EndDraw          -> beforePresent (after the scene, before Present)
//   UpdateKeys       -> readKeys      (in place of the back end's ReadKeyboard)
//   PumpMessages     -> pump          (after the window's messages: the players' events, and their screens)
//   backend::ChosenWindow -> window
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/players.h"
#include "platform/window_choices.h"

struct PlayerHooks {
    void (*frameBegins)(backend::Device* device, uint32_t argb) = nullptr;
    void (*sprite)(backend::Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height,
                   int32_t x, int32_t y) = nullptr;
    void (*beforePresent)(backend::Device* device) = nullptr;
    // The keyboard's 256 bytes for the game; false when they cannot be read.
    bool (*readKeys)(backend::Keyboard* keyboard, uint8_t state[256]) = nullptr;
    // True when the window is to close (closed while the game waited, or a recording shown has ended).
    bool (*pump)() = nullptr;
    // The window as the player chose it, for the back end that makes it (backend::ChosenWindow).
    WindowChoices (*window)() = nullptr;
};

void SetPlayerHooks(const PlayerHooks& hooks);
const PlayerHooks& PlayerHooksInUse();

// The back ends' events (backend::PostPlayerEvent), oldest first; false when none is waiting.
bool TakePlayerEvent(PlayerEvent& event);
void DropPlayerEvents();
