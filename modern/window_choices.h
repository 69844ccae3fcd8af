// The window's choices as the players' features name them (platform/window_choices.h holds them, for the
// back ends that make the window too).
#pragma once

#include "platform/window_choices.h"

namespace modern {

using ::FirstWindowSize;
using ::KeptWindowChoices;
using ::kMaxWindowSide;
using ::kMinWindowHeight;
using ::kMinWindowWidth;
using ::WindowChoices;
using ::WindowSize;

}  // namespace modern
