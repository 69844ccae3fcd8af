// The assists that shape the keys the rules see, one frame's snapshot at a time: Escape that asks before it
// ends a game, every tap of an arrow counting once, and a drop that stops at the new disc. What they leave
// in the snapshot is what the rules see and what a recording keeps, so a recording replays exactly whether
// or not they are on when it is shown.
#pragma once

#include <cstdint>

#include "modern/game_keys.h"

namespace modern {

struct KeyAssistChoices {
    bool escapeAsksFirst = false;  // in play, Escape asks (the window's question) instead of ending at once
    bool everyTap = false;         // an arrow pressed and let go between the disc's reads is seen once
    bool dropStops = false;        // Down held through a landing is not seen until pressed again
    bool operator==(const KeyAssistChoices&) const = default;
};

// Without a call, all off: the keys reach the rules as they are (the simulator, and tests that set none).
// extra: the keys bound to the game keys (those of Escape ask too; Escape itself only while Escape has it).
void UseKeyAssists(const KeyAssistChoices& choices, const ExtraKeyTable& extra);
KeyAssistChoices CurrentKeyAssists();

// A key bound to Escape: Escape itself unless the player took it off, and the keys the player gave it.
bool StandsForEscape(uint8_t code);
// Escape pressed now would ask: the question is on, a game is in play, and no recording is shown.
bool EscapeAsksInPlay();

// How long a press of an arrow stays a tap: held longer, its repeats are the game's own.
inline constexpr int32_t kTapFrames = 20;

// The snapshot of a frame (the keyboard, the extra keys and the pads, after the keys held back), made into
// what the rules see. Once per frame, at its first read; never while a recording is shown.
void ShapeFrameKeys(uint8_t state[256]);
// The frame has ended; polls: how many of the rules' polls read its snapshot (two when the falling disc's
// sideways step read it as well as the loop's end).
void EndShapedFrame(int32_t polls);

}  // namespace modern
