// The game's key state, one snapshot per frame: the keyboard (after the focus rule), the extra keys and the
// gamepads, or a recording being shown. The face's keyboard read hands out the frame's snapshot, and the
// players' step at its message pump ends the frame.
#pragma once

#include <cstdint>

#include "modern/game_keys.h"
#include "platform/backend.h"

namespace modern {

// Set before the game starts. The keyboard counts whichever window has the focus (true, as the game was
// designed) or only while the game's window has it; the gamepads count either way. The extra keys add
// their game keys; the pads add theirs.
void UseInputSettings(bool background, const ExtraKeyTable& extra);
// Shows a recording of frames frames instead of reading any key: keysAt gives the 256 bytes of each frame,
// from frame 0 at the next frame read.
using RecordedKeys = void (*)(int64_t frame, uint8_t state[256]);
void SetReplay(RecordedKeys keysAt, int64_t frames);
bool IsReplaying();
// Watching a recording on a back end that offers it (the page): F shows it faster (four frames to each one
// shown at the usual pace) and slower again. How many frames go to each paced one: 1, or 4 while faster.
void OfferReplayFaster();
bool ReplayFasterOffered();
void ToggleReplayFaster();
int32_t ReplayFramesPerPace();

// The keys down now (the keyboard's and the pads') count as up until each is let go: the key that closed
// the help or the options neither quits nor starts a game.
void HoldBackKeysDown();

// The frame's snapshot: taken at the frame's first read, handed to every read after it.
bool ReadFrameKeys(backend::Keyboard* keyboard, uint8_t state[256]);
// The key state of the frame that ended last (or is running), as every poll of it saw it.
const uint8_t* FrameKeys();
// The message pump runs once per frame, after the frame's last read: the next read starts a new frame.
// True once, at the first pump after a recording's last frame: the back end closes the window then.
bool EndFrame();

}  // namespace modern
