// Controls of the headless back end, for the simulator and the tests.
#pragma once

#include <cstdint>
#include <string>

#include "formats/key_script.h"
#include "platform/lost_presents.h"
#include "platform/pad_state.h"

namespace headless {

// After this many passes of the main loop have begun, the window reports that it was closed. 0: never.
void SetPassLimit(int64_t passes);
// Passes begun so far (counted when a frame's scene begins); the key script is read at pass - 1.
int64_t PassesBegun();

// The keys held in each pass; null: no key is ever held (unless set for a test below).
void SetKeyScript(const KeyScript* script);
// Tests without a script: these codes are held at every read until changed.
void SetHeldKeysForTest(const uint8_t* codes, int32_t count);
// The keys of this pass as the script or the test holds them, before anything of the players'.
bool ReadHeldKeys(uint8_t state[256]);
// Tests: every keyboard read fails while set.
void SetKeyboardReadFailsForTest(bool fails);

// Tests: how many rectangles have reached the frame's batch (DrawTexture calls) so far.
int64_t TextureDrawsForTest();

// Presents that report a lost device (the fault switch of platform/lost_presents.h), and how many presents
// there were and how many of them were shown.
void SetLostPresents(const LostPresents& lost);
struct PresentCounts {
    int64_t presents;
    int64_t shown;
};
PresentCounts PresentsSoFar();

// Primitives named in the comma-separated list fail (for the fatal paths), e.g. "CreateDevice,StartSound".
// The simulator reads the list from the environment variable KARVUN_HEADLESS_FAIL.
void SetFailingPrimitives(const char* list);

// The players' primitives (platform/players.h), for the tests of the players' features: the clock moves
// only when a test moves it (and by each paused wait's timeout); pads and focus are as set; the pad states
// queued become the first pad's, one at each paused wait, and then the keys queued arrive one at each, as if
// pressed in the window; what the features asked for is counted.
void AdvancePlayerClockForTest(uint64_t ms);
void SetPadsForTest(const PadState* pads, int32_t count);
void SetKeyboardFocusForTest(bool focus);
void QueuePlayerKeysForTest(const uint8_t* codes, int32_t count);
void QueuePadsForTest(const PadState* states, int32_t count);
struct PlayerPrimitivesSeen {
    int64_t filledRects;     // FillPictureRect calls
    int64_t playerPictures;  // pictures of the players' own shown (the paused picture)
    float gain;              // the master gain last set
    bool soundsHeld;
    int32_t fullscreenToggles;
    uint64_t lastPicture;  // the last picture of the players' own shown: a hash of its colour and rectangles
};
PlayerPrimitivesSeen PlayerPrimitivesForTest();
// What the features last put on the clipboard; empty before.
const std::string& ClipboardForTest();

}  // namespace headless
