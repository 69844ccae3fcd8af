// The players' primitives: what every back end supplies so that the features beyond the original game
// (modern/: pause, volume and its overlay, the window's choices, gamepads, help) work on it. The features
// themselves are plain code in modern/, written once, which the face calls where every frame and message
// passes (platform/player_hooks.h); a back end only posts its events here and does what the features ask. The
// headless back end supplies null or scripted versions, through which the tests drive the features.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/pad_state.h"
#include "platform/window_choices.h"

// What a back end tells the players' features, in the order it happened: a key pressed in the game's window
// (its own key events, by scan code: they come only while it has the focus; a pad's Start comes as the
// Pause key), the focus lost, the page hidden, and the window's size and fullscreen state as they change.
struct PlayerEvent {
    enum class Kind : uint8_t { Key, FocusLost, Hidden, WindowSize, Fullscreen };
    Kind kind = Kind::Key;
    uint8_t code = 0;     // Key: its DirectInput scan code
    bool alt = false;     // Key: Alt held
    bool other = false;   // Key: Ctrl or the system key held (another program's keys)
    bool repeat = false;  // Key: the key's auto-repeat
    bool on = false;      // Fullscreen: the window fills the screen
    int32_t width = 0;    // WindowSize: the size when neither fullscreen nor maximised
    int32_t height = 0;
};

namespace backend {

// --- Provided by the shared code. The back end's events, queued for the players' features, which take them
// at the message pump (never from inside the back end's own calls).
void PostPlayerEvent(const PlayerEvent& event);
// The window as the player chose it (its size and fullscreen at the start, integer scaling).
WindowChoices ChosenWindow();

// Milliseconds from any fixed start, never going back: how long an overlay stays up.
uint64_t PlayerClock();

// --- The picture, in the 640 x 480 picture's pixels, wherever and however large the window shows it.
// A rectangle over the frame drawn so far, blended by the alpha of argb (0xAARRGGBB).
void FillPictureRect(Device* device, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb);
// A picture of the players' own, outside the game's frame (the paused picture, redrawn from the kept
// frame): begun with a clear, drawn with copies of texture rectangles and filled rectangles, then shown at
// once, without waiting for the frame grid.
void BeginPlayerPicture(Device* device, uint32_t argb);
void CopyToPlayerPicture(Device* device, Texture* texture, int32_t left, int32_t top, int32_t width,
                         int32_t height, int32_t x, int32_t y);
void ShowPlayerPicture(Device* device);

// --- The window.
// Waits until the window has an event for the pump, or timeoutMs have passed (the paused game's wait).
void WaitForWindowEvent(int32_t timeoutMs);
// Between the window and the whole screen (the picture keeps its shape).
void ToggleFullscreen();
// Whether the game's window has the keyboard focus.
bool HasKeyboardFocus();

// --- Sound.
// The factor on the whole mix, 0 to 1: the player's volume.
void SetMasterGain(float gain);
// Every sounding effect stops where it is (true), and goes on from there (false).
void HoldSounds(bool held);

// --- The clipboard.
// Puts UTF-8 text on the system's clipboard (the page's: the browser's), for the player to paste anywhere;
// false when it could not.
bool SetClipboardText(const char* text);

// --- Input.
// The gamepads plugged in, as they stand: at most max, their number returned.
int32_t ReadPads(PadState* pads, int32_t max);

}  // namespace backend
