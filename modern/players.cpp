// Pause, the help and the options over the paused game, the volume keys and their overlay, and the kept
// frame, over the players' primitives.
#include "modern/players.h"

#include <array>

#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/daily_share.h"
#include "modern/frame_keys.h"
#include "modern/help_pages.h"
#include "modern/key_assists.h"
#include "modern/notice.h"
#include "modern/options.h"
#include "modern/overlay.h"
#include "modern/player_keys.h"
#include "modern/player_settings.h"
#include "platform/dik_codes.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/players.h"
#include "platform/sound.h"

namespace modern {

namespace {

constexpr uint64_t kVolumeShownMs = 1500;
constexpr int32_t kPausedWakeMs =
    100;                               // the paused picture is drawn again this often, for the volume overlay
constexpr int32_t kScreenWakeMs = 30;  // the help and the options: the pads are read this often

// Ask: Escape pressed in play, waiting for Escape again (the end) or any other key (play on).
enum class Screen : uint8_t { None, Pause, Help, Options, Ask };

WindowChoices g_window;
Volume g_volume;
Screen g_screen = Screen::None;
uint64_t g_volumeShownUntil = 0;
int32_t g_helpPage = 0;
OptionsScreen g_options;
Settings g_optionsSettings;  // what the options screen shows and changes
bool g_helpDue = false;
bool g_endChosen =
    false;  // the question was answered with Escape: the game ends as the original's Escape did
bool g_soundNoticeGiven = false;

// The last frame, as drawn: enough for the game's every sprite.
struct KeptCopy {
    backend::Texture* texture;
    int32_t left, top, width, height, x, y;
};
backend::Device* g_keptDevice = nullptr;
uint32_t g_keptClear = 0;
std::array<KeptCopy, 2048> g_kept;
size_t g_keptCount = 0;

// The rectangles, then the sprites (only on a picture of the players' own, which copies them).
void DrawOverlay(backend::Device* device, const Overlay& overlay, bool withSprites) {
    if (overlay.dim) backend::FillPictureRect(device, 0, 0, 640, 480, 0x80000000);
    for (size_t i = 0; i < overlay.count; ++i) {
        const OverlayRect& r = overlay.rects[i];
        backend::FillPictureRect(device, r.x, r.y, r.w, r.h, InkColour(r.ink));
    }
    if (!withSprites) return;
    for (size_t i = 0; i < overlay.spriteCount; ++i) {
        const OverlaySprite& s = overlay.sprites[i];
        backend::CopyToPlayerPicture(device, LoadedTexture(s.atlas), s.source.left, s.source.top,
                                     s.source.right - s.source.left, s.source.bottom - s.source.top, s.x,
                                     s.y);
    }
}

// Static: no allocation, and too large for the stack of every frame.
Overlay& ClearedOverlay() {
    static Overlay overlay;
    overlay.count = 0;
    overlay.spriteCount = 0;
    overlay.dim = false;
    return overlay;
}

// The notice line, and the one on a missing sound device the first time there is a frame to show it on.
void DrawNoticeIfDue(backend::Device* device) {
    if (!g_soundNoticeGiven && SoundDeviceMissing()) {
        g_soundNoticeGiven = true;
        ShowNotice("No sound device - silent. Connect one and restart.");  // player text
    }
    Overlay& overlay = ClearedOverlay();
    if (LayoutNoticeIfDue(overlay, backend::PlayerClock())) DrawOverlay(device, overlay, false);
}

void DrawVolumeIfDue(backend::Device* device) {
    if (backend::PlayerClock() >= g_volumeShownUntil) return;
    Overlay& overlay = ClearedOverlay();
    LayoutVolume(overlay, g_volume);
    DrawOverlay(device, overlay, false);
}

// The assists the player turned on, over the frame the game drew.
void DrawAssistsIfOn(backend::Device* device) {
    const Assists assists = CurrentSettings().assists;
    if (assists == Assists{}) return;
    GameFrame frame;
    if (!CurrentGameFrame(frame)) return;
    Overlay& overlay = ClearedOverlay();
    LayoutAssists(overlay, frame, assists);
    DrawOverlay(device, overlay, false);
}

// The day of today's game beside the score.
void DrawDailyDateIfShown(backend::Device* device) {
    if (ShownDailyDay() == nullptr) return;
    Overlay& overlay = ClearedOverlay();
    LayoutDailyDate(overlay);
    LayoutDailyGameOver(overlay);
    DrawOverlay(device, overlay, false);
}

// The last frame again, dimmed, with "PAUSE", the help or the options over it.
void DrawScreen() {
    backend::Device* device = g_keptDevice;
    if (device == nullptr) return;
    backend::BeginPlayerPicture(device, g_keptClear);
    for (size_t i = 0; i < g_keptCount; ++i) {
        const KeptCopy& c = g_kept[i];
        backend::CopyToPlayerPicture(device, c.texture, c.left, c.top, c.width, c.height, c.x, c.y);
    }
    Overlay& overlay = ClearedOverlay();
    switch (g_screen) {
        case Screen::Help:
            LayoutHelpPage(overlay, g_helpPage, backend::PlayerClock());
            break;
        case Screen::Options:
            LayoutOptions(overlay, g_options, g_optionsSettings);
            break;
        case Screen::Ask:
            LayoutEndQuestion(overlay);
            break;
        default:
            LayoutPause(overlay);
            break;
    }
    DrawOverlay(device, overlay, true);
    DrawVolumeIfDue(device);
    backend::ShowPlayerPicture(device);
}

void ApplyVolume() {
    backend::SetMasterGain(VolumeGain(g_volume));
    g_volumeShownUntil = backend::PlayerClock() + kVolumeShownMs;
    g_optionsSettings.volume = g_volume;
}

void Enter(Screen screen) {
    if (screen == Screen::Options && g_screen != Screen::Options) {
        g_options = OptionsScreen{};
        g_options.soundUnavailable = SoundDeviceMissing();
        g_optionsSettings = CurrentSettings();
    }
    if (screen == Screen::Help && g_screen != Screen::Help) g_helpPage = 0;
    g_screen = screen;
}

// The volume and fullscreen keys act on every screen; true when the key was one of them.
bool VolumeOrFullscreen(PlayerAction action) {
    switch (action) {
        case PlayerAction::Mute:
            ToggleMute(g_volume);
            ApplyVolume();
            return true;
        case PlayerAction::Quieter:
            StepVolume(g_volume, -1);
            ApplyVolume();
            return true;
        case PlayerAction::Louder:
            StepVolume(g_volume, +1);
            ApplyVolume();
            return true;
        case PlayerAction::Fullscreen: {
            // The state asked for, whether or not the back end's toggle also notes it.
            const bool wanted = !g_window.fullscreen;
            backend::ToggleFullscreen();
            g_window.fullscreen = wanted;
            g_optionsSettings.window.fullscreen = wanted;
            return true;
        }
        default:
            return false;
    }
}

bool TurnsThePage(uint8_t code) {
    return code == DIK_LEFT || code == DIK_RIGHT || code == DIK_UP || code == DIK_DOWN || code == DIK_PRIOR ||
           code == DIK_NEXT;
}

void HelpKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    if (otherHeld || (altHeld && code != DIK_RETURN)) return;  // another program's keys
    if (TurnsThePage(code)) {
        const bool back = code == DIK_LEFT || code == DIK_UP || code == DIK_PRIOR;
        g_helpPage = (g_helpPage + (back ? kHelpPageCount - 1 : 1)) % kHelpPageCount;
        return;
    }
    if (repeat) return;
    const PlayerAction action = ActionOfKey(code, altHeld, otherHeld, repeat);
    if (action == PlayerAction::Options) {
        Enter(Screen::Options);
        return;
    }
    if (VolumeOrFullscreen(action)) return;
    g_screen = Screen::None;  // any other key, F1 among them
}

bool IsArrow(uint8_t code) {
    return code == DIK_UP || code == DIK_DOWN || code == DIK_LEFT || code == DIK_RIGHT;
}

void OptionsKeyPressed(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    if (otherHeld || (altHeld && code != DIK_RETURN)) return;
    if (repeat && !IsArrow(code)) return;
    if (altHeld) {  // Alt+Enter: fullscreen, on this screen too
        VolumeOrFullscreen(ActionOfKey(code, altHeld, otherHeld, repeat));
        return;
    }
    switch (OptionsKey(g_options, g_optionsSettings, code)) {
        case OptionsOutcome::Changed:
            ChangeSettings(g_optionsSettings);
            break;
        case OptionsOutcome::Close:
            g_screen = Screen::None;
            break;
        case OptionsOutcome::OpenHelp:
            Enter(Screen::Help);
            break;
        case OptionsOutcome::NotMine:
            VolumeOrFullscreen(ActionOfKey(code, altHeld, otherHeld, repeat));
            break;
        case OptionsOutcome::Stay:
            break;
    }
}

bool IsModifier(uint8_t code) {
    return code == DIK_LSHIFT || code == DIK_RSHIFT || code == DIK_LCONTROL || code == DIK_RCONTROL ||
           code == DIK_LMENU || code == DIK_RMENU || code == DIK_LWIN || code == DIK_RWIN;
}

// The question's answer: Escape (or a key that stands for it) ends the game, the volume and fullscreen keys
// act as everywhere, a modifier alone waits (Alt comes before Enter), any other key plays on.
void AskKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    if (repeat || IsModifier(code)) return;
    if (!altHeld && !otherHeld && StandsForEscape(code)) {
        g_endChosen = true;
        g_screen = Screen::None;
        return;
    }
    if (VolumeOrFullscreen(ActionOfKey(code, altHeld, otherHeld, repeat))) return;
    g_screen = Screen::None;
}

// The pads on the help and the options: a press of the d-pad, the stick, A or B is a key press.
struct PadKeys {
    bool up = false, down = false, left = false, right = false, choose = false, back = false;
};
PadKeys ReadPadKeys() {
    PadState pads[8];
    const int32_t count = backend::ReadPads(pads, 8);
    PadKeys keys;
    for (int32_t i = 0; i < count; ++i) {
        const PadState& p = pads[i];
        keys.up |= p.up || p.stickY <= -kStickThreshold;
        keys.down |= p.down || p.stickY >= kStickThreshold;
        keys.left |= p.left || p.stickX <= -kStickThreshold;
        keys.right |= p.right || p.stickX >= kStickThreshold;
        keys.choose |= p.south;
        keys.back |= p.east;
    }
    return keys;
}
void PadPresses(PadKeys& before) {
    const PadKeys now = ReadPadKeys();
    const std::pair<bool PadKeys::*, uint8_t> kCodes[] = {
        {&PadKeys::up, DIK_UP},       {&PadKeys::down, DIK_DOWN},     {&PadKeys::left, DIK_LEFT},
        {&PadKeys::right, DIK_RIGHT}, {&PadKeys::choose, DIK_RETURN}, {&PadKeys::back, DIK_ESCAPE},
    };
    for (const auto& [button, code] : kCodes) {
        if (now.*button && !(before.*button) && g_screen != Screen::None && g_screen != Screen::Pause)
            OnPlayerKey(code, false, false, false);
    }
    before = now;
}

// Waits, paused or on the help or the options, until the game goes on; the window's own pump still serves
// everything else (fullscreen keys, device resets, closing). True when the window was closed.
bool RunScreen(Screen screen) {
    if (g_keptDevice == nullptr) return false;  // no frame shown yet to stand still over
    Enter(screen);
    backend::HoldSounds(true);
    bool closed = false;
    PadKeys pads = ReadPadKeys();  // a button already held does not count as pressed
    while (g_screen != Screen::None) {
        DrawScreen();
        backend::WaitForWindowEvent(g_screen == Screen::Pause ? kPausedWakeMs : kScreenWakeMs);
        for (backend::Message message = backend::PeekWindowMessage();
             message != backend::Message::None && g_screen != Screen::None;
             message = backend::PeekWindowMessage()) {
            if (message == backend::Message::Close) {
                closed = true;
                g_screen = Screen::None;
            }
        }
        // An end signal (hang-up, terminate, interrupt) closes the paused game as the close button does.
        if (EndRequested()) {
            closed = true;
            g_screen = Screen::None;
        }
        if (g_screen == Screen::Help || g_screen == Screen::Options) PadPresses(pads);
    }
    backend::HoldSounds(false);
    HoldBackKeysDown();  // the key that closed the screen is no game key
    // MENDED(escape-asks): Escape in play ends the game only when asked twice; the end is the window's close,
    // in the frame where the original's Escape would have ended it, with the ranking saved as then.
    if (g_endChosen) closed = true;
    g_endChosen = false;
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

void SetPlayerVolume(const Volume& volume) {
    g_volume = volume;
    ApplyVolume();
}

bool OnPlayerKey(uint8_t code, bool altHeld, bool otherHeld, bool repeat) {
    if (g_screen == Screen::Help) {
        HelpKey(code, altHeld, otherHeld, repeat);
        return false;
    }
    if (g_screen == Screen::Options) {
        OptionsKeyPressed(code, altHeld, otherHeld, repeat);
        return false;
    }
    if (g_screen == Screen::Ask) {
        AskKey(code, altHeld, otherHeld, repeat);
        return false;
    }
    if (g_screen == Screen::None && !repeat && !altHeld && !otherHeld && StandsForEscape(code) &&
        EscapeAsksInPlay())
        return RunScreen(Screen::Ask);
    if (!repeat && OnDailyShareKey(code)) return false;
    const PlayerAction action = ActionOfKey(code, altHeld, otherHeld, repeat);
    switch (action) {
        case PlayerAction::Pause:
            if (g_screen == Screen::Pause) {
                g_screen = Screen::None;  // the paused pump below this one sees it and returns
                return false;
            }
            return RunScreen(Screen::Pause);
        case PlayerAction::Help:
        case PlayerAction::Options: {
            const Screen screen = action == PlayerAction::Help ? Screen::Help : Screen::Options;
            if (g_screen == Screen::Pause) {
                Enter(screen);  // from the paused game: the pump below goes on with it
                return false;
            }
            return RunScreen(screen);
        }
        default:
            VolumeOrFullscreen(action);
            return false;
    }
}

bool IsPaused() {
    return g_screen != Screen::None;
}

bool OnFocusLost() {
    if (g_screen != Screen::None || IsReplaying() || !CurrentSettings().pauseOnFocusLoss) return false;
    return RunScreen(Screen::Pause);
}

void OpenHelpAtFirstFrame() {
    g_helpDue = true;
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

bool DrawPlayerOverlay(backend::Device* device) {
    if (device == nullptr) return false;
    bool closed = false;
    if (g_helpDue && g_keptDevice == device && !IsReplaying()) {
        g_helpDue = false;
        closed = RunScreen(Screen::Help);
        // Written now, so that the help opens by itself on the first start only.
        ChangeSettings(CurrentSettings());
    }
    DrawAssistsIfOn(device);
    DrawDailyDateIfShown(device);
    DrawNoticeIfDue(device);
    DrawVolumeIfDue(device);
    return closed;
}

}  // namespace modern
