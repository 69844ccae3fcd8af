// The players' primitives without a window: a clock the tests move, pictures counted instead of shown, pads
// and focus as the tests set them, and the player's keys delivered while the game waits paused.
#include <cstring>

#include "backends/headless/headless.h"
#include "platform/players.h"

namespace {

uint64_t g_clock = 0;
int64_t g_filledRects = 0;
int64_t g_playerPictures = 0;
float g_gain = 1.0f;
bool g_soundsHeld = false;
bool g_focus = true;
int32_t g_fullscreenToggles = 0;
PadState g_pads[8];
int32_t g_padCount = 0;
// Keys the paused game's waits deliver, one a wait, each after its wait has moved the clock.
constexpr int32_t kMaxWaitingKeys = 64;
uint8_t g_waitingKeys[kMaxWaitingKeys];
int32_t g_waitingCount = 0;
int32_t g_waitingNext = 0;

}  // namespace

namespace headless {

void AdvancePlayerClockForTest(uint64_t ms) {
    g_clock += ms;
}
void SetPadsForTest(const PadState* pads, int32_t count) {
    g_padCount = count < 8 ? count : 8;
    for (int32_t i = 0; i < g_padCount; ++i)
        g_pads[i] = pads[i];
}
void SetKeyboardFocusForTest(bool focus) {
    g_focus = focus;
}
void QueuePlayerKeysForTest(const uint8_t* codes, int32_t count) {
    g_waitingCount = count < kMaxWaitingKeys ? count : kMaxWaitingKeys;
    if (g_waitingCount > 0) std::memcpy(g_waitingKeys, codes, static_cast<size_t>(g_waitingCount));
    g_waitingNext = 0;
}
PlayerPrimitivesSeen PlayerPrimitivesForTest() {
    return {g_filledRects, g_playerPictures, g_gain, g_soundsHeld, g_fullscreenToggles};
}

}  // namespace headless

namespace backend {

uint64_t PlayerClock() {
    return g_clock;
}

void FillPictureRect(Device*, int32_t, int32_t, int32_t, int32_t, uint32_t) {
    ++g_filledRects;
}

void BeginPlayerPicture(Device*, uint32_t) {}
void CopyToPlayerPicture(Device*, Texture*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void ShowPlayerPicture(Device*) {
    ++g_playerPictures;
}

void WaitForWindowEvent(int32_t timeoutMs) {
    g_clock += static_cast<uint64_t>(timeoutMs);
    if (g_waitingNext < g_waitingCount) {
        PlayerEvent event;
        event.code = g_waitingKeys[g_waitingNext++];
        PostPlayerEvent(event);
    }
}

void ToggleFullscreen() {
    ++g_fullscreenToggles;
}

bool HasKeyboardFocus() {
    return g_focus;
}

void SetMasterGain(float gain) {
    g_gain = gain;
}

void HoldSounds(bool held) {
    g_soundsHeld = held;
}

int32_t ReadPads(PadState* pads, int32_t max) {
    const int32_t count = g_padCount < max ? g_padCount : max;
    for (int32_t i = 0; i < count; ++i)
        pads[i] = g_pads[i];
    return count;
}

}  // namespace backend
