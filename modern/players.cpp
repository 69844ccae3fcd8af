// Pause, the volume keys and their overlay, and the kept frame, over the players' primitives.
#include "modern/players.h"

#include <array>

#include "modern/overlay.h"
#include "modern/player_keys.h"
#include "platform/end_requests.h"
#include "platform/players.h"

namespace modern {

namespace {

constexpr uint64_t kVolumeShownMs = 1500;
constexpr int32_t kPausedWakeMs =
    100;  // the paused picture is drawn again this often, for the volume overlay

WindowChoices g_window;
Volume g_volume;
bool g_paused = false;
uint64_t g_volumeShownUntil = 0;

// The last frame, as drawn: enough for the game's every sprite.
struct KeptCopy {
    backend::Texture* texture;
    int32_t left, top, width, height, x, y;
};
backend::Device* g_keptDevice = nullptr;
uint32_t g_keptClear = 0;
std::array<KeptCopy, 2048> g_kept;
size_t g_keptCount = 0;

uint32_t InkColour(Ink ink) {
    switch (ink) {
        case Ink::Shadow:
            return 0xA0000000;
        case Ink::Panel:
            return 0xC8101018;
        case Ink::Text:
            return 0xFFFFFFFF;
        case Ink::BarOn:
            return 0xFFFFCC40;
        case Ink::BarOff:
            return 0xFF505058;
        case Ink::BarMuted:
            return 0xFF969696;
    }
    return 0xFFFFFFFF;
}

void DrawOverlay(backend::Device* device, const Overlay& overlay) {
    if (overlay.dim) backend::FillPictureRect(device, 0, 0, 640, 480, 0x80000000);
    for (size_t i = 0; i < overlay.count; ++i) {
        const OverlayRect& r = overlay.rects[i];
        backend::FillPictureRect(device, r.x, r.y, r.w, r.h, InkColour(r.ink));
    }
}

void DrawVolumeIfDue(backend::Device* device) {
    if (backend::PlayerClock() >= g_volumeShownUntil) return;
    static Overlay overlay;  // static: no allocation, and too large for the stack of every frame
    overlay.count = 0;
    overlay.dim = false;
    LayoutVolume(overlay, g_volume);
    DrawOverlay(device, overlay);
}

// The last frame again, dimmed, with "PAUSE" over it.
void DrawPaused() {
    backend::Device* device = g_keptDevice;
    if (device == nullptr) return;
    backend::BeginPlayerPicture(device, g_keptClear);
    for (size_t i = 0; i < g_keptCount; ++i) {
        const KeptCopy& c = g_kept[i];
        backend::CopyToPlayerPicture(device, c.texture, c.left, c.top, c.width, c.height, c.x, c.y);
    }
    static Overlay overlay;
    overlay.count = 0;
    overlay.dim = false;
    LayoutPause(overlay);
    DrawOverlay(device, overlay);
    DrawVolumeIfDue(device);
    backend::ShowPlayerPicture(device);
}

void ApplyVolume() {
    backend::SetMasterGain(VolumeGain(g_volume));
    g_volumeShownUntil = backend::PlayerClock() + kVolumeShownMs;
}

// Waits, paused, for the key that resumes; the window's own pump still serves everything else (fullscreen
// keys, device resets, closing). True when the window was closed.
bool RunPaused() {
    g_paused = true;
    backend::HoldSounds(true);
    bool closed = false;
    while (g_paused) {
        DrawPaused();
        backend::WaitForWindowEvent(kPausedWakeMs);
        for (backend::Message message = backend::PeekWindowMessage();
             message != backend::Message::None && g_paused; message = backend::PeekWindowMessage()) {
            if (message == backend::Message::Close) {
                closed = true;
                g_paused = false;
            }
        }
        // An end signal (hang-up, terminate, interrupt) closes the paused game as the close button does.
        if (EndRequested()) {
            closed = true;
            g_paused = false;
        }
    }
    backend::HoldSounds(false);
    return closed;
}

}  // namespace

void UsePlayerChoices(const WindowChoices& window, const Volume& volume) {
    g_window = window;
    g_volume = volume;
    backend::SetMasterGain(VolumeGain(g_volume));
}

WindowChoices PlayerWindowChoices() {
    return g_window;
}

Volume PlayerVolume() {
    return g_volume;
}

void NoteWindowChoices(const WindowChoices& window) {
    g_window = KeptWindowChoices(window);
}

bool OnPlayerKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    switch (ActionOfKey(code, altHeld, otherHeld, repeat)) {
        case PlayerAction::Pause:
            if (g_paused) {
                g_paused = false;  // the paused pump below this one sees it and returns
                return false;
            }
            return RunPaused();
        case PlayerAction::Mute:
            ToggleMute(g_volume);
            ApplyVolume();
            break;
        case PlayerAction::Quieter:
            StepVolume(g_volume, -1);
            ApplyVolume();
            break;
        case PlayerAction::Louder:
            StepVolume(g_volume, +1);
            ApplyVolume();
            break;
        case PlayerAction::Fullscreen:
            backend::ToggleFullscreen();
            break;
        case PlayerAction::None:
            break;
    }
    return false;
}

bool IsPaused() {
    return g_paused;
}

void KeepClear(backend::Device* device, uint32_t argb) {
    g_keptDevice = device;
    g_keptClear = argb;
    g_keptCount = 0;
}

void KeepCopy(backend::Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
              int32_t y) {
    if (g_keptCount < g_kept.size()) g_kept[g_keptCount++] = {texture, left, top, width, height, x, y};
}

void DrawPlayerOverlay(backend::Device* device) {
    if (device != nullptr) DrawVolumeIfDue(device);
}

}  // namespace modern
