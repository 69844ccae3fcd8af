// The headless back end: files are loaded and checked for real; nothing is shown or heard; keys come from
// a script. Every primitive can be made to fail, for the fatal paths.
#include <chrono>
#include <cstring>
#include <string_view>

#include "backends/headless/headless.h"
#include "platform/asset_files/asset_check.h"
#include "platform/backend.h"
#include "platform/lost_presents.h"

namespace backend {
// Stands in for window, video, input and sound with empty objects, so a main loop can run with no
// display, keyboard or speaker. Each step that can fail first looks up its own switch in one
// table, set from a list of names, and then hands out a shared object, counts the call or checks a
// file. BeginScene advances the pass count, which drives both the key script and the moment the
// window reports its closing. All of this state is global to the process, and apart from the close
// report, creating objects again does not reset it.
struct Window {};
struct Video {};
struct Device {};
struct SpriteBatch {};
struct Texture {};
struct Input {};
struct Keyboard {};
struct Performance {};
struct Loader {};
struct Sound {};
}  // namespace backend

namespace {

// The values index both g_fails and kPrimitiveNames, so a new entry needs its name at the same
// position in that table.
enum Primitive {
    kCreateGameWindow,
    kCreateVideo,
    kCreateDevice,
    kCreateSpriteBatch,
    kLoadTexture,
    kBeginScene,
    kBeginBatch,
    kEndBatch,
    kEndScene,
    kPresent,
    kCreateInput,
    kCreateKeyboard,
    kSetKeyboardFormat,
    kSetKeyboardCooperation,
    kAcquireKeyboard,
    kReadKeyboard,
    kStartSoundSystem,
    kCreatePerformance,
    kInitAudio,
    kCreateLoader,
    kLoadSound,
    kCreateAudioPath,
    kDownloadSound,
    kStartSound,
    kPrimitiveCount,
};

constexpr const char* kPrimitiveNames[kPrimitiveCount] = {
    "CreateGameWindow",  "CreateVideo",
    "CreateDevice",      "CreateSpriteBatch",
    "LoadTexture",       "BeginScene",
    "BeginBatch",        "EndBatch",
    "EndScene",          "Present",
    "CreateInput",       "CreateKeyboard",
    "SetKeyboardFormat", "SetKeyboardCooperation",
    "AcquireKeyboard",   "ReadKeyboard",
    "StartSoundSystem",  "CreatePerformance",
    "InitAudio",         "CreateLoader",
    "LoadSound",         "CreateAudioPath",
    "DownloadSound",     "StartSound",
};

// One switch for each primitive, all off at the start; only SetFailingPrimitives writes them.
bool g_fails[kPrimitiveCount] = {};
bool Fails(Primitive p) {
    return g_fails[p];
}

// These objects hold nothing and are handed out by address, so their release functions have
// nothing to do. Textures and sounds differ: each load allocates one, and its release deletes it.
backend::Window g_window;
backend::Video g_video;
backend::Device g_device;
backend::SpriteBatch g_batch;
backend::Input g_input;
backend::Keyboard g_keyboard;
backend::Performance g_performance;
backend::Loader g_loader;

int64_t g_passLimit = 0;
int64_t g_passesBegun = 0;
bool g_closeReported = false;

const formats::KeyScript* g_keyScript = nullptr;
uint8_t g_testKeys[256] = {};
bool g_readFailsForTest = false;
int64_t g_textureDraws = 0;
LostPresents g_lostPresents;
int64_t g_presents = 0;
int64_t g_presentsShown = 0;

}  // namespace

namespace headless {

void SetPassLimit(int64_t passes) {
    g_passLimit = passes;
}
int64_t PassesBegun() {
    return g_passesBegun;
}
void SetKeyScript(const formats::KeyScript* script) {
    g_keyScript = script;
}
// Replaces the whole set rather than adding to it, so a count of 0 lets go of every key. The codes
// are bytes and cannot index past the 256 entries.
void SetHeldKeysForTest(const uint8_t* codes, int32_t count) {
    std::memset(g_testKeys, 0, sizeof g_testKeys);
    for (int32_t i = 0; i < count; ++i)
        g_testKeys[codes[i]] = 0x80;
}
// On failure the state is left untouched. A key script, once set, takes precedence over the test's
// keys.
bool ReadHeldKeys(uint8_t state[256]) {
    if (Fails(kReadKeyboard) || g_readFailsForTest) return false;
    if (g_keyScript != nullptr) {
        // BeginScene has already counted the current pass, so the first pass reads script position
        // 0; a read before any scene asks for -1.
        g_keyScript->StateAt(g_passesBegun - 1, state);
    } else {
        std::memcpy(state, g_testKeys, 256);
    }
    return true;
}
void SetKeyboardReadFailsForTest(bool fails) {
    g_readFailsForTest = fails;
}
int64_t TextureDrawsForTest() {
    return g_textureDraws;
}
void SetLostPresents(const LostPresents& lost) {
    g_lostPresents = lost;
}
PresentCounts PresentsSoFar() {
    return {g_presents, g_presentsShown};
}

// Each call replaces the earlier choice, and null switches every failure off. Names must match
// exactly, so one with a space beside its comma, or an unknown one, is ignored without a message.
void SetFailingPrimitives(const char* list) {
    for (bool& fails : g_fails)
        fails = false;
    if (list == nullptr) return;
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // For "CreateDevice,StartSound" the comma is at 12, so the first name is the 12 characters
        // before it and the rest is "StartSound". There no comma is found, substr takes everything
        // left, and the emptied rest ends the loop.
        const std::string_view name = rest.substr(0, comma);
        for (int32_t p = 0; p < kPrimitiveCount; ++p)
            if (name == kPrimitiveNames[p]) g_fails[p] = true;
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
}

}  // namespace headless

namespace backend {

Window* CreateGameWindow(const char*) {
    // A new window can report its closing again, but the pass count carries on: with the limit
    // already reached, its first peek returns Close.
    g_closeReported = false;
    return Fails(kCreateGameWindow) ? nullptr : &g_window;
}
void DestroyGameWindow(Window*) {}
Message PeekWindowMessage() {
    // Close is reported once per window. With a limit of 3, the first peek after the third
    // BeginScene returns it, and later peeks return None.
    if (g_passLimit > 0 && g_passesBegun >= g_passLimit && !g_closeReported) {
        g_closeReported = true;
        return Message::Close;
    }
    return Message::None;
}

Video* CreateVideo() {
    return Fails(kCreateVideo) ? nullptr : &g_video;
}
void ReleaseVideo(Video*) {}
Device* CreateDevice(Video*, Window* window) {
    // The null test makes a window that could not be created surface as a failure of the device
    // step.
    return Fails(kCreateDevice) || window == nullptr ? nullptr : &g_device;
}
void ReleaseDevice(Device*) {}
SpriteBatch* CreateSpriteBatch(Device*) {
    return Fails(kCreateSpriteBatch) ? nullptr : &g_batch;
}
void ReleaseSpriteBatch(SpriteBatch*) {}
Texture* LoadTexture(Device*, const char* path, int32_t* width, int32_t* height) {
    // Loads what the shared verdict accepts, of any size, as a decoder would.
    if (Fails(kLoadTexture) || path == nullptr) return nullptr;
    int32_t w = 0;
    int32_t h = 0;
    // Only a missing file is refused here; any other verdict still yields a texture. Width and
    // height are written only on success.
    if (CheckBitmapFile(path, kAtlasSide, &w, &h) == BitmapVerdict::NotFound) return nullptr;
    *width = w;
    *height = h;
    return new Texture;
}
void ReleaseTexture(Texture* texture) {
    delete texture;
}
void Clear(Device*, uint32_t) {}
bool BeginScene(Device*) {
    // Counted before the failure switch is consulted, so a scene that fails to begin still uses up
    // a pass.
    ++g_passesBegun;
    return !Fails(kBeginScene);
}
bool BeginBatch(SpriteBatch*) {
    return !Fails(kBeginBatch);
}
void DrawTexture(SpriteBatch*, Texture*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    ++g_textureDraws;
}
bool EndBatch(SpriteBatch*) {
    return !Fails(kEndBatch);
}
bool EndScene(Device*) {
    return !Fails(kEndScene);
}
Presented Present(Device*) {
    if (Fails(kPresent)) return Presented::Failed;
    // The fault switch gets the present's number, counting from 0. A skipped present counts in
    // g_presents but not in g_presentsShown, while one failed by the switch above counts in
    // neither.
    if (g_lostPresents.Lost(g_presents++)) return Presented::Skipped;
    ++g_presentsShown;
    return Presented::Shown;
}
bool ShowsPicture() {
    return false;
}
uint64_t ClockMicroseconds() {
    // The steady clock never runs backwards, but its starting point is arbitrary, so only
    // differences between two readings mean anything.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

Input* CreateInput() {
    return Fails(kCreateInput) ? nullptr : &g_input;
}
void ReleaseInput(Input*) {}
Keyboard* CreateKeyboard(Input*) {
    return Fails(kCreateKeyboard) ? nullptr : &g_keyboard;
}
bool SetKeyboardFormat(Keyboard*) {
    return !Fails(kSetKeyboardFormat);
}
bool SetKeyboardCooperation(Keyboard*, Window* window) {
    return !Fails(kSetKeyboardCooperation) && window != nullptr;
}
bool AcquireKeyboard(Keyboard*) {
    return !Fails(kAcquireKeyboard);
}
void UnacquireKeyboard(Keyboard*) {}
void ReleaseKeyboard(Keyboard*) {}
bool ReadKeyboard(Keyboard*, uint8_t state[256]) {
    return headless::ReadHeldKeys(state);
}

bool StartSoundSystem() {
    return !Fails(kStartSoundSystem);
}
void StopSoundSystem() {}
Performance* CreatePerformance() {
    return Fails(kCreatePerformance) ? nullptr : &g_performance;
}
bool InitAudio(Performance*) {
    return !Fails(kInitAudio);
}
void CloseDownPerformance(Performance*) {}
void ReleasePerformance(Performance*) {}
Loader* CreateLoader() {
    return Fails(kCreateLoader) ? nullptr : &g_loader;
}
void ReleaseLoader(Loader*) {}
Sound* LoadSound(Loader*, const char* path) {
    // The null test must come before CheckSoundFile, so that the check is never given a null path.
    if (Fails(kLoadSound) || path == nullptr || !CheckSoundFile(path)) return nullptr;
    return new Sound;
}
bool CreateAudioPath(Performance*, Sound*) {
    return !Fails(kCreateAudioPath);
}
bool DownloadSound(Performance*, Sound*) {
    return !Fails(kDownloadSound);
}
bool StartSound(Performance*, Sound*) {
    return !Fails(kStartSound);
}
void StopAllSounds(Performance*) {}
void UnloadSound(Performance*, Sound*) {}
void ReleaseSound(Sound* sound) {
    delete sound;
}

void ShowMessageBox(const char*, const char*) {}  // the message is already on stderr

}  // namespace backend
