// The keyboard from the page's key events (and the touch controls), by KeyboardEvent.code, or from a key
// script that plays instead of it; the gamepads through the Gamepad API.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "backends/web/page.h"
#include "backends/web/web_objects.h"
#include "formats/key_script.h"
#include "platform/players.h"

namespace backend {

namespace {

Input g_input;
Keyboard g_keyboard;
headless::KeyScript g_script;
bool g_scripted = false;

// The page's key script, when a test gave one: read once, as the simulator reads its --keys file.
void TakeKeyScript() {
    const int32_t length = karvun_page_key_script(nullptr);
    if (length < 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    karvun_page_key_script(text.data());
    text.resize(static_cast<size_t>(length));
    std::string error;
    if (!headless::ParseKeyScript(text, g_script, error)) {
        std::fprintf(stderr, "karvun: the page's key script: %s\n", error.c_str());
        return;
    }
    g_scripted = true;
}

}  // namespace

Input* CreateInput() {
    TakeKeyScript();
    return &g_input;
}

void ReleaseInput(Input*) {}

Keyboard* CreateKeyboard(Input* input) {
    return input != nullptr ? &g_keyboard : nullptr;
}

bool SetKeyboardFormat(Keyboard* keyboard) {
    return keyboard != nullptr;
}

bool SetKeyboardCooperation(Keyboard* keyboard, Window* window) {
    return keyboard != nullptr && window != nullptr && window->open;
}

bool AcquireKeyboard(Keyboard* keyboard) {
    return keyboard != nullptr;
}

void UnacquireKeyboard(Keyboard*) {}

void ReleaseKeyboard(Keyboard*) {}

bool ReadKeyboard(Keyboard* keyboard, uint8_t state[256]) {
    if (keyboard == nullptr) return false;
    if (g_scripted) {
        g_script.StateAt(FramesBegun() - 1, state);
        return true;
    }
    karvun_page_read_keys(state);
    return true;
}

int32_t ReadPads(PadState* pads, int32_t max) {
    constexpr int32_t kMaxPads = 8;
    page::PadRecord records[kMaxPads];
    const int32_t count =
        karvun_page_read_pads(records, max < kMaxPads ? max : kMaxPads, page::kStandardPadButtons.data());
    for (int32_t i = 0; i < count; ++i)
        pads[i] = page::PadFromRecord(records[i]);
    return count;
}

}  // namespace backend
