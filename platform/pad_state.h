// One gamepad as a back end reads it, for what the player's additions make of it, and the face's buttons
// that each system's description names in its own numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Its d-pad, its south and east buttons, Start and its left stick (SDL's ranges: -32768 to 32767, x to the
// right, y downward).
struct PadState {
    bool left = false;
    bool right = false;
    bool down = false;
    bool up = false;  // only the help and the options read it
    bool south = false;
    bool east = false;   // the options' way back
    bool start = false;  // held; each back end posts its press as the Pause key
    int16_t stickX = 0;
    int16_t stickY = 0;
};

// The face's buttons of a pad, in the order of every system's description.
enum class PadButton : uint8_t { Left, Right, Down, Up, South, East, Start };
constexpr size_t kPadButtonCount = 7;

// A system's pad interface: its own number (a button's index, or its bit) for each of the face's buttons, in
// PadButton's order. Each back end reads its pads through its one description.
using PadButtons = std::array<uint32_t, kPadButtonCount>;

// The field of the pad state that a face's button fills.
constexpr bool PadState::*const kPadStateButtons[kPadButtonCount] = {
    &PadState::left,  &PadState::right, &PadState::down,  &PadState::up,
    &PadState::south, &PadState::east,  &PadState::start,
};

// A pad whose buttons pressed(the system's number) tells, with its stick.
template <class Pressed>
PadState PadFromButtons(const PadButtons& buttons, Pressed pressed, int16_t stickX, int16_t stickY) {
    PadState pad;
    for (size_t i = 0; i < kPadButtonCount; ++i)
        pad.*kPadStateButtons[i] = pressed(buttons[i]);
    pad.stickX = stickX;
    pad.stickY = stickY;
    return pad;
}
