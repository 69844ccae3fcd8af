// The players' features that a back end drives: pause, the volume and its overlay, the kept frame the paused
// picture is drawn from, and the window's remembered choices. Plain code over the players' primitives
// (platform/players.h), the same on every back end.
#pragma once

#include <cstdint>

#include "modern/volume.h"
#include "modern/window_choices.h"
#include "platform/backend.h"

namespace modern {

// Before the window opens: the player's choices to start with (without a call, the defaults).
void UsePlayerChoices(const WindowChoices& window, const Volume& volume);
// The choices as they are now: the window as the back end last reported it, the volume as the player left
// it.
WindowChoices PlayerWindowChoices();
Volume PlayerVolume();
// The back end's report of the window's size (when not fullscreen or maximised) and fullscreen state.
void NoteWindowChoices(const WindowChoices& window);

// A key pressed in the game's window (its own key events: they come only while it has the focus), by scan
// code. P or Pause pauses: the call does not return until the same key resumes or the window is closed, so
// no pass of the game's loop runs meanwhile; the back end's pump keeps serving the window (it calls this
// again for the key that resumes). M, -, = and the keypad's - and + set the volume; F11 and Alt+Enter switch
// to the whole screen. True when the window was closed while paused.
bool OnPlayerKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat);
bool IsPaused();

// The frame as the back end draws it, kept so that the paused picture can be drawn again at any window
// size: its clear, then each copy.
void KeepClear(backend::Device* device, uint32_t argb);
void KeepCopy(backend::Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
              int32_t y);
// Just before the frame is shown: the volume overlay while it is due.
void DrawPlayerOverlay(backend::Device* device);

}  // namespace modern
