// XInput's buttons and stick as a pad state.
#include "backends/win32/xinput_pad.h"

namespace win32 {

PadState PadFromXInput(uint16_t buttons, int16_t thumbX, int16_t thumbY) {
    PadState pad;
    pad.left = (buttons & kXInputDpadLeft) != 0;
    pad.right = (buttons & kXInputDpadRight) != 0;
    pad.down = (buttons & kXInputDpadDown) != 0;
    pad.up = (buttons & kXInputDpadUp) != 0;  // the help's and the options' way up
    pad.south = (buttons & kXInputA) != 0;    // A is the south button on every XInput pad
    pad.east = (buttons & kXInputB) != 0;     // and B the east one: the options' way back
    pad.stickX = thumbX;
    // -32768 upward has no downward twin in 16 bits: it becomes the largest downward value.
    pad.stickY = thumbY == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-thumbY);
    return pad;
}

}  // namespace win32
