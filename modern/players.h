// The players' features that a back end drives: pause, the help and the options over the paused game, the
// volume and its overlay, the kept frame the paused picture is drawn from, the assists drawn over the frame,
// and the window's remembered choices. Plain code over the players' primitives (platform/players.h), the same
// on every back end.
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
// The volume the options chose: heard at once, and shown for a moment.
void SetPlayerVolume(const Volume& volume);

// A key pressed in the game's window (its own key events: they come only while it has the focus), by scan
// code. P or Pause pauses, F1 opens the help and F2 the options: the call does not return until the game
// goes on or the window is closed, so no pass of the game's loop runs meanwhile; the back end's pump keeps
// serving the window (it calls this again for the keys pressed meanwhile). M, -, = and the keypad's - and +
// set the volume; F11 and Alt+Enter switch to the whole screen. True when the window was closed while the
// game waited.
bool OnPlayerKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat);
bool IsPaused();  // paused, or the help or the options are up
// The game's window lost the keyboard focus: the game pauses when the player chose so. True when the window
// was closed while paused.
bool OnFocusLost();
// The help opens by itself over the first frame shown (the very first start).
void OpenHelpAtFirstFrame();

// The frame as the back end draws it, kept so that the paused picture can be drawn again at any window
// size: its clear, then each copy. A null device forgets the frame (its renderer is gone): until the next
// frame nothing pauses, and no help or options open.
void KeepClear(backend::Device* device, uint32_t argb);
void KeepCopy(backend::Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
              int32_t y);
// Just before the frame is shown: the assists the player turned on, and the volume overlay while it is due.
// True when the window was closed while the help shown at the first frame was up.
bool DrawPlayerOverlay(backend::Device* device);

}  // namespace modern
