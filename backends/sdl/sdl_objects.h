// The records behind the back end's handles, shared by the window, picture, keyboard and sound files.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/mix_stream.h"

struct _XDisplay;

namespace backend {

struct Device;

struct Window {
    SDL_Window* window = nullptr;
    Device* device = nullptr;  // the device that draws into it; its renderer must go before the window
};

struct Video {
    bool held = false;  // holds its reference to the video subsystem
};

struct Texture;

struct Device {
    SDL_Renderer* renderer = nullptr;
    // Every frame is drawn into this 640 x 480 picture and then scaled to the window as one picture, so that
    // no size of window opens seams between sprites drawn side by side.
    SDL_Texture* frame = nullptr;
    std::vector<Texture*> textures;  // every live texture, re-made from its file after a device reset
    Window* window = nullptr;
};

// Draws into the device's 640 x 480 picture from now on, making it first when there is none (after a reset);
// false when it cannot be made.
bool DrawIntoFrame(Device* device);
// The frame's picture scaled into the window with its shape kept, the bars in argb: drawn, not yet shown.
void ComposeFrame(Device* device, uint32_t argb);
// The same, and shown.
void ShowFrame(Device* device, uint32_t argb);

// Destroys the device's renderer, and with it its textures, while its window still exists: SDL 2 requires
// that order. The device record stays for ReleaseDevice.
void DropRenderer(Device* device);

struct SpriteBatch {
    Device* device = nullptr;
};

struct Texture {
    Device* device = nullptr;
    SDL_Texture* texture = nullptr;
    std::string path;  // kept so that a reset device can load it again
};

struct Input {
    _XDisplay* display = nullptr;  // null when the keyboard is read through SDL instead
};

struct Keyboard {
    Input* input = nullptr;
};

struct Performance {};
struct Loader {};

struct Sound {
    mixing::LoadedSound loaded;
};

// One reference to SDL's video subsystem (SDL counts them). The video object holds one from CreateVideo to
// ReleaseVideo; a window, which SDL cannot make without the subsystem, holds its own while it exists. False,
// with the reason noted, when the subsystem cannot start (no display).
bool TakeVideoSubsystem();
void DropVideoSubsystem();

// Notes SDL's own reason for the failed step, for the line above the fatal message.
void NoteSdlFailure(const char* step);

// Whether a window manager runs on the display (it answers for fullscreen); true when it cannot be told.
bool WindowManagerRunning();
// WM_NAME as compound text, which older taskbars read (SDL leaves it a UTF-8 string there).
void SetLegacyTitle(SDL_Window* window, const char* title);

// Told by the message pump when the renderer has lost its textures; the next Present loads them again.
void NoteRendererReset();
// Makes a lost X display, or a request the display refuses, end the game through the shared path (the
// ranking saved, status 1); errors on the game's window once another client destroyed it close the game
// instead (WindowDestroyed), as the close button does. WatchWindow names the game's window.
void WatchDisplay();
void WatchWindow(SDL_Window* window);
bool WindowDestroyed();
// Before SDL destroys a window that another client destroyed: makes sure SDL waits on nothing for it.
void UnblockGoneWindow(SDL_Window* window);
// Told by the message pump of the window's events; while it is minimised or hidden nothing is drawn.
void NoteWindowVisibility(const SDL_WindowEvent& event);
bool WindowHidden();

}  // namespace backend
