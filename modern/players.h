// The players' features over the game: pause, the help and the options over the paused game, the volume and
// its overlay, the kept frame the paused picture is drawn from, the assists drawn over the frame, and the
// window's remembered choices. One state, stepped by one function from the one queue of the back ends'
// events (platform/players.h) at the message pump; the face calls it through its hooks
// (platform/player_hooks.h), so every back end has every feature. Plain code over the players' primitives.
#pragma once

#include <cstdint>

#include "modern/settings.h"
#include "modern/volume.h"
#include "modern/window_choices.h"

namespace modern {

// Sets the face's hooks to the players' features (once is enough; again does no harm).
void AttachPlayerHooks();

// The one Settings: the window and the volume choices are views of it.
const Settings& PlayerSettings();
WindowChoices PlayerWindowChoices();
Volume PlayerVolume();
// Before the window opens: the settings to start with (without a call, the defaults).
void UsePlayerSettings(const Settings& settings);
// A change of the settings made as a whole (the options screen's): what it concerns is done at once (the
// window toggled, the volume heard and shown, the keys counted).
void ApplyPlayerSettings(const Settings& now);

// The face's pump (platform/player_hooks.h) steps the features: the frame ends, every event waiting is
// taken in order, and when one opened a screen (P or Pause pauses, F1 opens the help and F2 the options; the
// first start opens the help by itself) the game waits there, the kept frame drawn, until it goes on: no
// pass of the game's loop runs meanwhile, and the key that closed the screen never reaches the game. M, -,
// = and the keypad's - and + set the volume; F11 and Alt+Enter switch to the whole screen. Escape in a
// replay, or the recording's end, closes the window.
bool IsPaused();  // paused, or the help or the options are up
// The screen that is up, for a pointer's back end: a click or tap closes it as its own key would.
enum class ShownScreen : uint8_t { None, Pause, Help, Options, Ask };
ShownScreen ScreenShown();
// The help opens by itself over the first frame shown (the very first start).
void OpenHelpAtFirstFrame();
// After the window is gone: the window's last size and fullscreen state, as its back end reported them.
void TakeLastWindowReports();

}  // namespace modern
