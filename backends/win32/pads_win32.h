// Gamepads through XInput, loaded at run time (xinput1_4.dll, else xinput9_1_0.dll), so that a system
// without either simply has no pads.
#pragma once

namespace backend {

// True once for each press of Start on any pad since the last call: the pump hands it on as the Pause key.
bool PadStartPressed();

}  // namespace backend
