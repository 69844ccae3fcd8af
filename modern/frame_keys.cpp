// One key snapshot per frame, from the keyboard, the extra keys and the pads, or from a recording.
#include "modern/frame_keys.h"

#include <cstring>

#include "modern/daily_game.h"
#include "modern/key_assists.h"
#include "platform/frame_pace.h"
#include "platform/players.h"

namespace modern {

namespace {

constexpr int32_t kMaxPads = 8;

bool g_background = true;
bool g_additions = false;  // without UseInputSettings the pads do nothing
ExtraKeyTable g_extraKeys{};
RecordedKeys g_replay = nullptr;
int64_t g_replayFrames = 0;
bool g_replayEndSent = false;
bool g_replayFaster = false;
bool g_fasterOffered = false;

int64_t g_frame = 0;  // frames ended so far: the number of the frame being read
bool g_taken = false;
int32_t g_polls = 0;  // the rules' reads of the frame being read
bool g_readOk = false;
uint8_t g_keys[256] = {};
backend::Keyboard* g_keyboard = nullptr;  // the one the game reads, for HoldBackKeysDown
bool g_keyboardRead = false;
bool g_heldBack[256] = {};
bool g_anyHeldBack = false;

// A key held back reads as up; once it reads up, it counts again.
void DropHeldBack(uint8_t state[256]) {
    if (!g_anyHeldBack) return;
    g_anyHeldBack = false;
    for (size_t code = 0; code < 256; ++code) {
        if (!g_heldBack[code]) continue;
        if ((state[code] & 0x80) == 0) {
            g_heldBack[code] = false;
            continue;
        }
        state[code] = 0;
        g_anyHeldBack = true;
    }
}

// The keyboard and the pads as the game's keys, before anything is held back.
bool ReadAllKeys(backend::Keyboard* keyboard, uint8_t state[256]) {
    if (!backend::ReadKeyboard(keyboard, state)) return false;
    if (!g_background && !backend::HasKeyboardFocus()) std::memset(state, 0, 256);
    if (!g_additions) return true;
    // The extra keys first (from the keyboard alone), then each pad's presses.
    ApplyExtraKeys(g_extraKeys, state);
    PadState pads[kMaxPads];
    const int32_t count = backend::ReadPads(pads, kMaxPads);
    for (int32_t i = 0; i < count; ++i)
        MergePad(pads[i], state);
    return true;
}

bool TakeSnapshot(backend::Keyboard* keyboard, uint8_t state[256]) {
    if (g_replay != nullptr) {
        // The recording alone: nothing the player presses reaches the game.
        g_replay(g_frame, state);
        return true;
    }
    g_keyboard = keyboard;
    g_keyboardRead = true;
    if (!ReadAllKeys(keyboard, state)) return false;
    DropHeldBack(state);
    ApplyDailyKey(state);
    ShapeFrameKeys(state);  // what the rules see of it, with the key assists the player turned on
    return true;
}

}  // namespace

void HoldBackKeysDown() {
    if (g_replay != nullptr || !g_keyboardRead) return;  // no game reads keys yet
    uint8_t state[256];
    if (!ReadAllKeys(g_keyboard, state)) return;
    for (size_t code = 0; code < 256; ++code) {
        if ((state[code] & 0x80) == 0) continue;
        g_heldBack[code] = true;
        g_anyHeldBack = true;
    }
}

void UseInputSettings(bool background, const ExtraKeyTable& extra) {
    g_background = background;
    g_extraKeys = extra;
    g_additions = true;
}

void SetReplay(RecordedKeys keysAt, int64_t frames) {
    g_replay = keysAt;
    g_frame = 0;  // the recording's first frame is the next one read
    g_replayFrames = frames;
    g_replayEndSent = false;
}

bool IsReplaying() {
    return g_replay != nullptr;
}

void OfferReplayFaster() {
    g_fasterOffered = true;
}

bool ReplayFasterOffered() {
    return g_fasterOffered;
}

void ToggleReplayFaster() {
    if (g_replay == nullptr || !g_fasterOffered) return;
    g_replayFaster = !g_replayFaster;
    SetFramesPerPace(g_replayFaster ? 4 : 1);  // the back end's pacing waits for every fourth frame only
}

int32_t ReplayFramesPerPace() {
    return g_replay != nullptr ? FramesPerPace() : 1;
}

bool ReadFrameKeys(backend::Keyboard* keyboard, uint8_t state[256]) {
    ++g_polls;
    if (!g_taken) {
        g_taken = true;
        uint8_t fresh[256];
        g_readOk = TakeSnapshot(keyboard, fresh);
        if (g_readOk) std::memcpy(g_keys, fresh, sizeof g_keys);
    }
    if (!g_readOk) return false;
    std::memcpy(state, g_keys, sizeof g_keys);
    return true;
}

const uint8_t* FrameKeys() {
    return g_keys;
}

bool EndFrame() {
    if (g_taken) {
        g_taken = false;
        ++g_frame;
        if (g_replay == nullptr) EndShapedFrame(g_polls);
        g_polls = 0;
    }
    if (g_replay != nullptr && g_frame >= g_replayFrames && !g_replayEndSent) {
        g_replayEndSent = true;
        return true;
    }
    return false;
}

}  // namespace modern
