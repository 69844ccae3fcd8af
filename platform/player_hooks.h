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
    // At the pump, after the window's messages, and again after each wait while a screen of the players' is
    // up (windowClosed: the window was closed, or the game told to end, during the wait). Returns how long
    // to wait for the window's next event before the next call, 0 when the game goes on, or kClosePlayers
    // when the window is to close.
    int32_t (*pump)(bool windowClosed) = nullptr;
    // The window as the player chose it, for the back end that makes it (backend::ChosenWindow).
    WindowChoices (*window)() = nullptr;
};

constexpr int32_t kClosePlayers = -1;

void SetPlayerHooks(const PlayerHooks& hooks);
const PlayerHooks& PlayerHooksInUse();

// The pump's part for the players (PumpMessages calls it): the hook, and while it asks to wait, the wait for
// the window's events, its messages served meanwhile. Every wait is made here, in a direct call from the
// pump (the page's program can sleep only there). True when the window is to close.
bool PumpPlayers();

// The back ends' events (backend::PostPlayerEvent), oldest first; false when none is waiting.
bool TakePlayerEvent(PlayerEvent& event);
void DropPlayerEvents();
