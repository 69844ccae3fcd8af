// The records behind the Win32 back end's handles, shared by its window, picture, keyboard and sound files.
// The only header of the project that includes <windows.h>; nothing outside backends/win32/ includes it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>

#include <mmsystem.h>  // the wave format that DirectSound's buffers take

#include <d3d9.h>
#include <dinput.h>
#include <dsound.h>

#include <string>

#include "platform/backend.h"

namespace backend {

struct Window {
    HWND hwnd = nullptr;
    bool fullscreen = false;
    WINDOWPLACEMENT windowed{};  // where the window was before it went fullscreen
    bool resized = false;        // the client area changed size since the device last saw it
};

struct Video {
    IDirect3D9* d3d = nullptr;
};

struct Texture;

struct Device {
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    Window* window = nullptr;
    IDirect3DTexture9* picture = nullptr;  // the 640 x 480 frame, scaled onto the back buffer when presented
    IDirect3DSurface9* pictureSurface = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    bool lost = false;         // Present said the device is lost: frames are skipped until it is reset
    bool lostByFault = false;  // lost by the fault switch (platform/lost_presents.h), not by the system
    int64_t lostAt = 0;        // the present that found it lost
};

struct Texture {
    IDirect3DTexture9* texture = nullptr;
    float width = 0;
    float height = 0;
};

struct SpriteBatch;

struct Input {
    IDirectInput8W* input = nullptr;
};

struct Keyboard {
    IDirectInputDevice8W* device = nullptr;
};

struct Performance {
    IDirectSound8* sound = nullptr;
};

struct Loader {};

struct Sound;

// UTF-8 to UTF-16 for the W functions; an empty string when the text is not UTF-8.
std::wstring Widen(const char* text);

// Tells the shared code which call failed and with which HRESULT; printed before the fatal message.
void NoteHresult(const char* step, HRESULT result);

// The one game window's handle, for the sound's cooperative level; null before it exists.
HWND GameWindowHandle();
// The next pump reports the window closed (the players' features saw it closed while they waited).
void RequestClose();

}  // namespace backend
