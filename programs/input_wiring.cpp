// The player's input additions wired into the windowed back end's key snapshot.
#include "programs/input_wiring.h"

#include "backends/sdl/input_sdl.h"

namespace {

ExtraKeys g_extraKeys;

// Every frame's snapshot: the extra keys first (from the keyboard alone), then each pad's presses.
void AddKeys(uint8_t state[256], const PadState* pads, int32_t padCount) {
    ApplyExtraKeys(g_extraKeys, state);
    for (int32_t i = 0; i < padCount; ++i)
        MergePad(pads[i], state);
}

}  // namespace

void UseInputSettings(bool background, const ExtraKeys& extra) {
    g_extraKeys = extra;
    backend::SetKeyboardInBackground(background);
    backend::SetKeyAdditions(AddKeys);
}
