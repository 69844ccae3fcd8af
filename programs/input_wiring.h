// The player's input additions wired into the windowed back end: extra keys and gamepads added to each
// frame's key snapshot, and the keyboard read in the background or only with the focus.
#pragma once

#include "modern/game_keys.h"

// Before the game starts. background: the keyboard counts whichever window has the focus, as designed.
void UseInputSettings(bool background, const ExtraKeys& extra);
