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
// The first pad's states the waits bring, one a wait, before any key queued.
constexpr int32_t kMaxWaitingPads = 64;
PadState g_waitingPads[kMaxWaitingPads];
int32_t g_waitingPadCount = 0;
int32_t g_waitingPadNext = 0;
// The picture of the players' own being drawn, and the last one shown, as a hash of its rectangles.
uint64_t g_pictureHash = 0;
uint64_t g_lastPictureHash = 0;

void Mix(uint64_t value) {
    g_pictureHash = (g_pictureHash ^ value) * 0x100000001B3ull;  // FNV-1a's step
}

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
void QueuePadsForTest(const PadState* states, int32_t count) {
    g_waitingPadCount = count < kMaxWaitingPads ? count : kMaxWaitingPads;
    for (int32_t i = 0; i < g_waitingPadCount; ++i)
        g_waitingPads[i] = states[i];
    g_waitingPadNext = 0;
}
PlayerPrimitivesSeen PlayerPrimitivesForTest() {
    return {g_filledRects, g_playerPictures, g_gain, g_soundsHeld, g_fullscreenToggles, g_lastPictureHash};
}

}  // namespace headless

namespace backend {

uint64_t PlayerClock() {
    return g_clock;
}

void FillPictureRect(Device*, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) {
    ++g_filledRects;
    for (const int64_t value : {int64_t{x}, int64_t{y}, int64_t{width}, int64_t{height}, int64_t{argb}})
        Mix(static_cast<uint64_t>(value));
}

void BeginPlayerPicture(Device*, uint32_t argb) {
    g_pictureHash = 0xCBF29CE484222325ull;
    Mix(argb);
}
void CopyToPlayerPicture(Device*, Texture*, int32_t left, int32_t top, int32_t width, int32_t height,
                         int32_t x, int32_t y) {
    for (const int32_t value : {left, top, width, height, x, y})
        Mix(static_cast<uint64_t>(static_cast<int64_t>(value)));
}
void ShowPlayerPicture(Device*) {
    g_lastPictureHash = g_pictureHash;
    ++g_playerPictures;
}

void WaitForWindowEvent(int32_t timeoutMs) {
    g_clock += static_cast<uint64_t>(timeoutMs);
    if (g_waitingPadNext < g_waitingPadCount) {
        g_pads[0] = g_waitingPads[g_waitingPadNext++];
        g_padCount = 1;
    } else if (g_waitingNext < g_waitingCount) {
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
