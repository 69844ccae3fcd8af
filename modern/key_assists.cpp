// The key assists over each frame's snapshot.
#include "modern/key_assists.h"

#include "game/game_state.h"
#include "modern/assists.h"
#include "modern/frame_keys.h"
#include "modern/key_bindings.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

constexpr uint8_t kDown = 0x80;
constexpr int32_t kMaxPendingTaps = 3;

KeyAssistChoices g_choices;
ExtraKeyTable g_keyTable{};  // the keys bound to the game keys, for those that stand for Escape

// One arrow under "every tap counts".
struct TapKey {
    uint8_t code;
    bool wasDown = false;
    int32_t heldFrames = 0;  // frames held since the press
    int32_t pending = 0;     // presses the disc's sideways step has not seen yet
};
TapKey g_taps[2] = {{DIK_LEFT}, {DIK_RIGHT}};
bool g_downHeldBack = false;

// The state of the game's loop now; Title before the first pass.
int32_t LoopState() {
    GameFrame frame;
    return CurrentGameFrame(frame) ? frame.state : GameState::Title;
}

// A disc is falling, or waits through the pace show to fall on.
bool DiscInPlay(int32_t state) {
    return state == GameState::Falling || state == GameState::Event;
}

void ShapeTap(TapKey& tap, uint8_t state[256], bool gameOn) {
    const bool down = (state[tap.code] & kDown) != 0;
    if (down && !tap.wasDown && tap.pending < kMaxPendingTaps) ++tap.pending;
    tap.heldFrames = down ? tap.heldFrames + 1 : 0;
    tap.wasDown = down;
    if (!gameOn) tap.pending = 0;  // no disc for it on the title
    // A press is seen until the sideways step has read it once; held past a tap, it is the game's own.
    const bool seen = tap.pending > 0 || (down && tap.heldFrames > kTapFrames);
    state[tap.code] = seen ? kDown : 0;
}

}  // namespace

void UseKeyAssists(const KeyAssistChoices& choices, const ExtraKeyTable& extra) {
    g_choices = choices;
    g_keyTable = extra;
    if (!choices.everyTap)
        for (TapKey& tap : g_taps)
            tap = TapKey{tap.code};
    if (!choices.dropStops) g_downHeldBack = false;
}

KeyAssistChoices CurrentKeyAssists() {
    return g_choices;
}

bool StandsForEscape(uint8_t code) {
    return OwnerOf(g_keyTable, code) == GameKey::Escape;
}

bool EscapeAsksInPlay() {
    return g_choices.escapeAsksFirst && !IsReplaying() && LoopState() != GameState::Title;
}

void ShapeFrameKeys(uint8_t state[256]) {
    if (g_choices == KeyAssistChoices{}) return;
    const int32_t loop = LoopState();
    // In play the window's question stands for Escape; the rules see it on the title only.
    if (g_choices.escapeAsksFirst && loop != GameState::Title) state[DIK_ESCAPE] = 0;
    if (g_choices.dropStops) {
        const bool down = (state[DIK_DOWN] & kDown) != 0;
        if (!down) g_downHeldBack = false;
        // Held while no disc falls (the landing, the settling, the title): not the next disc's until let go.
        if (down && !DiscInPlay(loop)) g_downHeldBack = true;
        if (g_downHeldBack) state[DIK_DOWN] = 0;
    }
    if (g_choices.everyTap)
        for (TapKey& tap : g_taps)
            ShapeTap(tap, state, loop != GameState::Title);
}

void EndShapedFrame(int32_t polls) {
    if (!g_choices.everyTap || polls < 2) return;
    // The sideways step read this frame's arrows: a press it saw is spent.
    for (TapKey& tap : g_taps)
        if (tap.pending > 0) --tap.pending;
}

}  // namespace modern
