// Pause, the help and the options over the paused game, the volume keys and their overlay, and the kept
// frame: one state, stepped from the back ends' events at the message pump, over the players' primitives.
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
#include "modern/translation.h"
#include "platform/dik_codes.h"
#include "platform/graphics.h"
#include "platform/player_hooks.h"
#include "platform/players.h"
#include "platform/sound.h"

namespace modern {

namespace {

constexpr uint64_t kVolumeShownMs = 1500;
constexpr int32_t kPausedWakeMs =
    100;                               // the paused picture is drawn again this often, for the volume overlay
constexpr int32_t kScreenWakeMs = 30;  // the help and the options: the pads are read this often
constexpr int32_t kMaxPads = 8;

// Ask: Escape pressed in play, waiting for Escape again (the end) or any other key (play on).
enum class Screen : uint8_t { None, Pause, Help, Options, Ask };

// The last frame, as drawn: enough for the game's every sprite.
struct KeptCopy {
    backend::Texture* texture;
    int32_t left, top, width, height, x, y;
};
struct KeptFrame {
    backend::Device* device = nullptr;  // null until a frame was drawn: nothing pauses before
    uint32_t clear = 0;
    std::array<KeptCopy, 2048> copies;
    size_t count = 0;
};

// The pads on the help and the options: a press of the d-pad, the stick, A or B is a key press.
struct PadKeys {
    bool up = false, down = false, left = false, right = false, choose = false, back = false;
};

// Everything the players' features hold. Only the step and the hooks change it.
struct PlayersState {
    Settings settings;  // the only source of truth: the window, the volume, the options
    Screen screen = Screen::None;
    int32_t helpPage = 0;
    OptionsScreen options;
    KeptFrame kept;
    PadKeys pads;                      // the pads as the screen's last read found them
    uint64_t volumeShownUntil = 0;     // the volume overlay's end, on the players' clock
    bool helpDue = false;              // the first start's help, at the first frame shown
    bool writeWhenScreensEnd = false;  // the first start's help writes the settings file as it closes
    bool inScreens = false;            // a screen is up: the pump calls after each wait
    bool soundNoticeGiven = false;     // the notice of a missing sound device, shown once
    bool endChosen =
        false;  // the question was answered with Escape: the game ends as the original's Escape did
};
PlayersState g_players;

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
    if (!g_players.soundNoticeGiven && SoundDeviceMissing()) {
        g_players.soundNoticeGiven = true;
        // TRANSLATORS: a notice across the top of the picture for a few seconds; at most 60 letters.
        ShowNotice(Tr("No sound device - silent. Connect one and restart."));
    }
    Overlay& overlay = ClearedOverlay();
    if (LayoutNoticeIfDue(overlay, backend::PlayerClock())) DrawOverlay(device, overlay, false);
}

void DrawVolumeIfDue(backend::Device* device) {
    if (backend::PlayerClock() >= g_players.volumeShownUntil) return;
    Overlay& overlay = ClearedOverlay();
    LayoutVolume(overlay, g_players.settings.volume);
    DrawOverlay(device, overlay, false);
}

// The assists the player turned on, over the frame the game drew.
void DrawAssistsIfOn(backend::Device* device) {
    const Assists& assists = g_players.settings.assists;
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
    const PlayersState& p = g_players;
    backend::Device* device = p.kept.device;
    backend::BeginPlayerPicture(device, p.kept.clear);
    for (size_t i = 0; i < p.kept.count; ++i) {
        const KeptCopy& c = p.kept.copies[i];
        backend::CopyToPlayerPicture(device, c.texture, c.left, c.top, c.width, c.height, c.x, c.y);
    }
    Overlay& overlay = ClearedOverlay();
    switch (p.screen) {
        case Screen::Help:
            LayoutHelpPage(overlay, p.helpPage, backend::PlayerClock());
            break;
        case Screen::Options:
            LayoutOptions(overlay, p.options, p.settings);
            break;
        case Screen::Ask:
            LayoutEndQuestion(overlay);
            break;
        default:
            LayoutPause(overlay);
            break;
    }
    DrawOverlay(device, overlay, true);
    // The options show the volume in their own line: no overlay over their values.
    if (p.screen != Screen::Options) DrawVolumeIfDue(device);
    backend::ShowPlayerPicture(device);
}

void ShowVolume(const Volume& volume) {
    g_players.settings.volume = volume;
    backend::SetMasterGain(VolumeGain(volume));
    g_players.volumeShownUntil = backend::PlayerClock() + kVolumeShownMs;
}

// A screen opens only over a frame already shown, which it stands still over.
void Enter(Screen screen) {
    PlayersState& p = g_players;
    if (p.kept.device == nullptr) return;
    if (screen == Screen::Options && p.screen != Screen::Options) {
        p.options = OptionsScreen{};
        p.options.soundUnavailable = SoundDeviceMissing();
        p.options.dailyOffered = DailyGameOffered();
    }
    if (screen == Screen::Help && p.screen != Screen::Help) p.helpPage = 0;
    p.screen = screen;
}

// The volume and fullscreen keys act on every screen; true when the key was one of them.
bool VolumeOrFullscreen(PlayerAction action) {
    Volume volume = g_players.settings.volume;
    switch (action) {
        case PlayerAction::Mute:
            ToggleMute(volume);
            ShowVolume(volume);
            return true;
        case PlayerAction::Quieter:
            StepVolume(volume, -1);
            ShowVolume(volume);
            return true;
        case PlayerAction::Louder:
            StepVolume(volume, +1);
            ShowVolume(volume);
            return true;
        case PlayerAction::Fullscreen:
            // The state asked for, whether or not the back end's toggle also reports it.
            backend::ToggleFullscreen();
            g_players.settings.window.fullscreen = !g_players.settings.window.fullscreen;
            return true;
        default:
            return false;
    }
}

bool TurnsThePage(uint8_t code) {
    return code == DIK_LEFT || code == DIK_RIGHT || code == DIK_UP || code == DIK_DOWN || code == DIK_PRIOR ||
           code == DIK_NEXT;
}

void HelpKey(const PlayerEvent& key) {
    PlayersState& p = g_players;
    if (key.other || (key.alt && key.code != DIK_RETURN)) return;  // another program's keys
    if (TurnsThePage(key.code)) {
        const bool back = key.code == DIK_LEFT || key.code == DIK_UP || key.code == DIK_PRIOR;
        p.helpPage = (p.helpPage + (back ? kHelpPageCount - 1 : 1)) % kHelpPageCount;
        return;
    }
    if (key.repeat) return;
    const PlayerAction action = ActionOfKey(key.code, key.alt, key.other, key.repeat);
    if (action == PlayerAction::Options) {
        Enter(Screen::Options);
        return;
    }
    if (VolumeOrFullscreen(action)) return;
    p.screen = Screen::None;  // any other key, F1 and Escape among them
}

bool IsArrow(uint8_t code) {
    return code == DIK_UP || code == DIK_DOWN || code == DIK_LEFT || code == DIK_RIGHT;
}

void OptionsKeyPressed(const PlayerEvent& key) {
    PlayersState& p = g_players;
    // Ctrl, Alt or a logo key pressed to be bound comes held itself: the screen says why it is not bound.
    const bool chordToBind = p.options.waitingForKey && !key.repeat && IsChordKey(key.code);
    if (!chordToBind && (key.other || (key.alt && key.code != DIK_RETURN))) return;
    if (key.repeat && !IsArrow(key.code)) return;
    const PlayerAction action = ActionOfKey(key.code, key.alt, key.other, key.repeat);
    if (key.alt && !chordToBind) {  // Alt+Enter: fullscreen, on this screen too
        VolumeOrFullscreen(action);
        return;
    }
    Settings edited = p.settings;
    switch (OptionsKey(p.options, edited, key.code)) {
        case OptionsOutcome::Changed:
            ChangeSettings(edited);
            break;
        case OptionsOutcome::Close:
            p.screen = Screen::None;
            break;
        case OptionsOutcome::OpenHelp:
            Enter(Screen::Help);
            break;
        case OptionsOutcome::NotMine:
            VolumeOrFullscreen(action);
            break;
        case OptionsOutcome::Stay:
            break;
    }
}

bool IsModifier(uint8_t code) {
    return code == DIK_LSHIFT || code == DIK_RSHIFT || IsChordKey(code);
}

// The question's answer: Escape (or a key that stands for it) ends the game, the volume and fullscreen keys
// act as everywhere, a modifier alone waits (Alt comes before Enter), any other key plays on.
void AskKey(const PlayerEvent& key) {
    PlayersState& p = g_players;
    if (key.repeat || IsModifier(key.code)) return;
    if (!key.alt && !key.other && StandsForEscape(key.code)) {
        p.endChosen = true;
        p.screen = Screen::None;
        return;
    }
    if (VolumeOrFullscreen(ActionOfKey(key.code, key.alt, key.other, key.repeat))) return;
    p.screen = Screen::None;
}

// A key pressed while no screen is up, or on the pause: true when it closes the window.
bool GameKey(const PlayerEvent& key) {
    PlayersState& p = g_players;
    // A replay is closed like the window, with Escape in it.
    if (IsReplaying() && key.code == DIK_ESCAPE && !key.repeat) return true;
    // Watching faster, where the back end offers it (the page).
    if (IsReplaying() && key.code == DIK_F && !key.repeat) {
        ToggleReplayFaster();
        return false;
    }
    if (!key.repeat && OnDailyShareKey(key.code)) return false;
    if (p.screen == Screen::None && !key.repeat && !key.alt && !key.other && StandsForEscape(key.code) &&
        EscapeAsksInPlay()) {
        Enter(Screen::Ask);
        return false;
    }
    const PlayerAction action = ActionOfKey(key.code, key.alt, key.other, key.repeat);
    switch (action) {
        case PlayerAction::Pause:
            if (p.screen == Screen::Pause) {
                p.screen = Screen::None;
            } else {
                Enter(Screen::Pause);
            }
            break;
        case PlayerAction::Help:
            Enter(Screen::Help);
            break;
        case PlayerAction::Options:
            Enter(Screen::Options);
            break;
        default:
            VolumeOrFullscreen(action);
            break;
    }
    return false;
}

// One event, on whatever screen is up; true when it closes the window.
bool Step(const PlayerEvent& event) {
    PlayersState& p = g_players;
    switch (event.kind) {
        case PlayerEvent::Kind::Key:
            if (p.screen == Screen::Help) {
                HelpKey(event);
                return false;
            }
            if (p.screen == Screen::Options) {
                OptionsKeyPressed(event);
                return false;
            }
            if (p.screen == Screen::Ask) {
                AskKey(event);
                return false;
            }
            return GameKey(event);
        case PlayerEvent::Kind::FocusLost:
            // The game pauses when its window loses the focus, where the player chose so.
            if (p.screen == Screen::None && !IsReplaying() && p.settings.pauseOnFocusLoss)
                Enter(Screen::Pause);
            return false;
        case PlayerEvent::Kind::Hidden:
            // A hidden page gets a frame a second: the game waits, paused, until the player resumes it.
            if (p.screen == Screen::None && !IsReplaying()) Enter(Screen::Pause);
            return false;
        case PlayerEvent::Kind::WindowSize: {
            WindowChoices window = p.settings.window;
            window.width = event.width;
            window.height = event.height;
            p.settings.window = KeptWindowChoices(window);
            return false;
        }
        case PlayerEvent::Kind::Fullscreen:
            p.settings.window.fullscreen = event.on;
            return false;
    }
    return false;
}

bool StepWaitingEvents() {
    bool close = false;
    PlayerEvent event;
    while (TakePlayerEvent(event))
        close = Step(event) || close;
    return close;
}

PadKeys ReadPadKeys() {
    PadState pads[kMaxPads];
    const int32_t count = backend::ReadPads(pads, kMaxPads);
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

// Each button newly pressed on the help or the options is its key.
void StepPadPresses() {
    PlayersState& p = g_players;
    const PadKeys now = ReadPadKeys();
    const std::pair<bool PadKeys::*, uint8_t> kCodes[] = {
        {&PadKeys::up, DIK_UP},       {&PadKeys::down, DIK_DOWN},     {&PadKeys::left, DIK_LEFT},
        {&PadKeys::right, DIK_RIGHT}, {&PadKeys::choose, DIK_RETURN}, {&PadKeys::back, DIK_ESCAPE},
    };
    for (const auto& [button, code] : kCodes) {
        if (!(now.*button) || p.pads.*button) continue;
        if (p.screen != Screen::Help && p.screen != Screen::Options) continue;
        PlayerEvent key;
        key.code = code;
        Step(key);
    }
    p.pads = now;
}

int32_t Wake() {
    return g_players.screen == Screen::Pause ? kPausedWakeMs : kScreenWakeMs;
}

// A screen is up: the game stands still under it, its sounds held.
int32_t OpenScreens() {
    PlayersState& p = g_players;
    p.inScreens = true;
    backend::HoldSounds(true);
    p.pads = ReadPadKeys();  // a button already held does not count as pressed
    DrawScreen();
    return Wake();
}

// The game goes on, or its window closes.
int32_t CloseScreens(bool closed) {
    PlayersState& p = g_players;
    p.inScreens = false;
    p.screen = Screen::None;
    backend::HoldSounds(false);
    HoldBackKeysDown();  // the key that closed the screen is no game key
    // MENDED(escape-asks): Escape in play ends the game only when asked twice; the end is the window's close,
    // in the frame where the original's Escape would have ended it, with the ranking saved as then.
    if (p.endChosen) closed = true;
    p.endChosen = false;
    if (p.writeWhenScreensEnd) {
        // Written now, so that the help opens by itself on the first start only.
        p.writeWhenScreensEnd = false;
        WriteWholeSettings();
    }
    return closed ? kClosePlayers : 0;
}

// The pump's step: at the frame's pump, the frame ends and every event waiting is taken in order; while a
// screen is up, after each wait, its events and the pads' presses.
int32_t Pump(bool windowClosed) {
    PlayersState& p = g_players;
    if (!p.inScreens) {
        // The pump runs once per frame, after the frame's last read: the next read starts a new frame.
        bool close = EndFrame();  // a recording shown has ended
        close = StepWaitingEvents() || close;
        if (p.helpDue && p.kept.device != nullptr && !IsReplaying()) {
            p.helpDue = false;
            Enter(Screen::Help);
            p.writeWhenScreensEnd = true;
        }
        if (close) {
            p.screen = Screen::None;
            return kClosePlayers;
        }
        return p.screen == Screen::None ? 0 : OpenScreens();
    }
    bool closed = windowClosed;
    if (!closed) closed = StepWaitingEvents();
    if (!closed && (p.screen == Screen::Help || p.screen == Screen::Options)) StepPadPresses();
    if (closed || p.screen == Screen::None) return CloseScreens(closed);
    DrawScreen();
    return Wake();
}

// --- The face's hooks.

void FrameBegins(backend::Device* device, uint32_t argb) {
    KeptFrame& kept = g_players.kept;
    kept.device = device;
    kept.clear = argb;
    kept.count = 0;
}

void Sprite(backend::Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
            int32_t y) {
    KeptFrame& kept = g_players.kept;
    if (kept.count < kept.copies.size())
        kept.copies[kept.count++] = {texture, left, top, width, height, x, y};
}

// Just before the frame is shown: the assists the player turned on, and the volume overlay while it is due.
void BeforePresent(backend::Device* device) {
    if (device == nullptr) return;
    DrawAssistsIfOn(device);
    DrawDailyDateIfShown(device);
    DrawNoticeIfDue(device);
    DrawVolumeIfDue(device);
}

WindowChoices WindowChosen() {
    return g_players.settings.window;
}

// The settings' part that the frame's keys read: the keyboard's focus rule, the extra keys, the key assists.
void UseKeySettings(const Settings& settings) {
    UseInputSettings(settings.backgroundKeyboard, settings.extraKeys);
    KeyAssistChoices assists;
    assists.escapeAsksFirst = settings.escapeAsksFirst;
    assists.everyTap = settings.everyTap;
    assists.dropStops = settings.dropStops;
    UseKeyAssists(assists, settings.extraKeys);
}

}  // namespace

void AttachPlayerHooks() {
    PlayerHooks hooks;
    hooks.frameBegins = FrameBegins;
    hooks.sprite = Sprite;
    hooks.beforePresent = BeforePresent;
    hooks.readKeys = ReadFrameKeys;
    hooks.pump = Pump;
    hooks.window = WindowChosen;
    SetPlayerHooks(hooks);
}

const Settings& PlayerSettings() {
    return g_players.settings;
}

WindowChoices PlayerWindowChoices() {
    return g_players.settings.window;
}

Volume PlayerVolume() {
    return g_players.settings.volume;
}

void UsePlayerSettings(const Settings& settings) {
    g_players.settings = settings;
    backend::SetMasterGain(VolumeGain(settings.volume));
    UseKeySettings(settings);
}

void ApplyPlayerSettings(const Settings& now) {
    Settings& settings = g_players.settings;
    if (now.window.fullscreen != settings.window.fullscreen) backend::ToggleFullscreen();
    const bool volumeChanged = !(now.volume == settings.volume);
    settings = now;
    settings.window = KeptWindowChoices(now.window);
    UseKeySettings(settings);
    if (volumeChanged) ShowVolume(settings.volume);
}

bool IsPaused() {
    return g_players.screen != Screen::None;
}

ShownScreen ScreenShown() {
    switch (g_players.screen) {
        case Screen::Pause:
            return ShownScreen::Pause;
        case Screen::Help:
            return ShownScreen::Help;
        case Screen::Options:
            return ShownScreen::Options;
        case Screen::Ask:
            return ShownScreen::Ask;
        case Screen::None:
            break;
    }
    return ShownScreen::None;
}

void OpenHelpAtFirstFrame() {
    g_players.helpDue = true;
}

void TakeLastWindowReports() {
    PlayerEvent event;
    while (TakePlayerEvent(event)) {
        if (event.kind == PlayerEvent::Kind::WindowSize || event.kind == PlayerEvent::Kind::Fullscreen)
            Step(event);
    }
}

}  // namespace modern
