// XInput's buttons and stick as a pad state.
#include "backends/win32/xinput_pad.h"

namespace win32 {

PadState PadFromXInput(uint16_t buttons, int16_t thumbX, int16_t thumbY) {
    // -32768 upward has no downward twin in 16 bits: it becomes the largest downward value.
    const int16_t down = thumbY == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-thumbY);
    return PadFromButtons(
        kXInputPadButtons, [buttons](uint32_t bit) { return (buttons & bit) != 0; }, thumbX, down);
}

}  // namespace win32
