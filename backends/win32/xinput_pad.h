// One XInput pad's state as the players' features read a pad (platform/pad_state.h); without <windows.h>,
// so that a test can check it. The button bits are XInput's own.
#pragma once

#include <cstdint>

#include "platform/pad_state.h"

namespace win32 {

constexpr uint16_t kXInputDpadUp = 0x0001;
constexpr uint16_t kXInputDpadDown = 0x0002;
constexpr uint16_t kXInputDpadLeft = 0x0004;
constexpr uint16_t kXInputDpadRight = 0x0008;
constexpr uint16_t kXInputStart = 0x0010;
constexpr uint16_t kXInputA = 0x1000;
constexpr uint16_t kXInputB = 0x2000;

// XInput's pad as the face's: its bit for each of the face's buttons (PadButton's order). A is the south
// button on every XInput pad, B the east one.
inline constexpr PadButtons kXInputPadButtons = {
    kXInputDpadLeft, kXInputDpadRight, kXInputDpadDown, kXInputDpadUp, kXInputA, kXInputB, kXInputStart,
};

// XInput's stick counts y upward; the pad state, as SDL, downward.
PadState PadFromXInput(uint16_t buttons, int16_t thumbX, int16_t thumbY);

}  // namespace win32
