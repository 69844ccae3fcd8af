// The Win32 window: class and window through the W functions, the message pump, borderless fullscreen on
// the window's monitor, the player's keys and the window's remembered size, and the message box.
#include <cstdio>

#include "backends/win32/pads_win32.h"
#include "platform/dik_codes.h"
#include "platform/players.h"

// Last: dinput.h defines the DIK_ codes as macros, which would rewrite the shared names above.
#include "backends/win32/win32_objects.h"

namespace backend {

namespace {

constexpr wchar_t kClassName[] = L"MyGameClass";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

// The one game window; WndProc reaches it without a lookup.
Window g_window;
// WM_CLOSE seen by WndProc and not yet handed to the shared code.
bool g_closeAsked = false;

// The fullscreen state noted for the settings as it changes, so that they can be written at any moment (the
// end's save comes before the window goes); the size is noted as it changes.
void NoteFullscreen(const Window& window) {
    PlayerEvent event;
    event.kind = PlayerEvent::Kind::Fullscreen;
    event.on = window.fullscreen;
    PostPlayerEvent(event);
}

void ToggleFullscreen(Window& window) {
    HWND hwnd = window.hwnd;
    if (!window.fullscreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        window.windowed.length = sizeof window.windowed;
        if (!GetWindowPlacement(hwnd, &window.windowed) ||
            !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        // Set first: the size changes below arrive at once, and are not the window's own size.
        window.fullscreen = true;
        SetWindowLongPtrW(hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        window.fullscreen = false;
        SetWindowLongPtrW(hwnd, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetWindowPlacement(hwnd, &window.windowed);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    NoteFullscreen(window);
}

// The DPI of the screen the window opens on (96 is 100 %): GetDpiForSystem where Windows has it (Windows
// 10 1607 on), else the screen's own count.
int32_t SystemDpi() {
    using DpiFunction = UINT(WINAPI*)();
    if (HMODULE user = GetModuleHandleW(L"user32.dll"); user != nullptr) {
        if (auto dpiForSystem = reinterpret_cast<DpiFunction>(
                reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem"))))
            return static_cast<int32_t>(dpiForSystem());
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi;
}

// The primary work area (the screen without the task bar) less the window's frame: the room for its client
// area.
WindowSize RoomForClient() {
    RECT work{0, 0, 640, 480};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kWindowedStyle, FALSE, 0);
    return {(work.right - work.left) - (frame.right - frame.left),
            (work.bottom - work.top) - (frame.bottom - frame.top)};
}

// The size the player left the window at, when it is neither fullscreen, maximised nor minimised.
void NoteWindowSize(HWND hwnd, WPARAM kind) {
    if (g_window.fullscreen || kind != SIZE_RESTORED) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    if (client.right < kMinWindowWidth || client.bottom < kMinWindowHeight) return;
    PlayerEvent event;
    event.kind = PlayerEvent::Kind::WindowSize;
    event.width = client.right;
    event.height = client.bottom;
    PostPlayerEvent(event);
}

// The key's DirectInput scan code from a key message: its scan code, with the extended bit as 0x80. Pause
// and Num Lock share scan code 0x45, and only Num Lock carries the extended bit.
uint8_t ScanCodeOf(WPARAM key, LPARAM lParam) {
    if (key == VK_PAUSE) return DIK_PAUSE;
    if (key == VK_NUMLOCK) return DIK_NUMLOCK;
    const auto scan = static_cast<uint8_t>((lParam >> 16) & 0x7F);
    return static_cast<uint8_t>(scan | ((lParam & (1 << 24)) != 0 ? 0x80 : 0));
}

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// A key pressed in the game's window, for the players' features (pause, volume, fullscreen).
void OnKey(WPARAM key, LPARAM lParam) {
    PlayerEvent event;
    event.code = ScanCodeOf(key, lParam);
    event.repeat = (lParam & (1 << 30)) != 0;  // bit 30: the key was already down (auto-repeat)
    event.alt = (lParam & (1 << 29)) != 0;
    event.other = Held(VK_CONTROL) || Held(VK_LWIN) || Held(VK_RWIN);
    PostPlayerEvent(event);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The shared code decides what closing means: it destroys the window and ends the loop.
            g_closeAsked = true;
            return 0;
        case WM_SYSCOMMAND:
            // Alt or F10 alone would enter the system menu's modal loop and stall the game's frames.
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN:
            OnKey(wParam, lParam);
            if (message == WM_KEYDOWN) return 0;
            break;  // Alt+F4 and the system's other keys go on to the system
        case WM_ACTIVATE:
            // The game pauses when it loses the focus, where the player chose so.
            if (LOWORD(wParam) == WA_INACTIVE) {
                PlayerEvent event;
                event.kind = PlayerEvent::Kind::FocusLost;
                PostPlayerEvent(event);
            }
            break;
        case WM_SIZE:
            g_window.resized = true;
            NoteWindowSize(hwnd, wParam);
            break;
        case WM_GETMINMAXINFO: {
            // Never smaller than a quarter of the picture.
            RECT least{0, 0, kMinWindowWidth, kMinWindowHeight};
            AdjustWindowRectEx(&least, kWindowedStyle, FALSE, 0);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // every frame covers the whole client area
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::wstring Widen(const char* text) {
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), units);
    wide.pop_back();  // the terminator, which std::wstring keeps on its own
    return wide;
}

void NoteHresult(const char* step, HRESULT result) {
    char reason[32];
    std::snprintf(reason, sizeof reason, "HRESULT 0x%08lX", static_cast<unsigned long>(result));
    NoteFailure(step, reason);
}

void RequestClose() {
    g_closeAsked = true;
}

HWND GameWindowHandle() {
    return g_window.hwnd;
}

Window* CreateGameWindow(const char* title) {
    if (g_window.hwnd != nullptr) return nullptr;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"Aicon");
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, L"Aicon", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExW(&windowClass) == 0) return nullptr;

    // The size the player left it at; the first time, the largest whole multiple of the picture that the
    // screen's DPI asks for and the work area holds.
    const WindowChoices choices = ChosenWindow();
    const WindowSize size = FirstWindowSize(choices, SystemDpi(), RoomForClient());
    RECT rect{0, 0, size.width, size.height};
    AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
    HWND hwnd =
        CreateWindowExW(0, kClassName, Widen(title).c_str(), kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) {
        UnregisterClassW(kClassName, instance);
        return nullptr;
    }
    g_window.hwnd = hwnd;
    g_window.fullscreen = false;
    g_window.resized = false;
    g_closeAsked = false;
    ShowWindow(hwnd, SW_SHOWDEFAULT);
    UpdateWindow(hwnd);
    if (choices.fullscreen) ToggleFullscreen(g_window);
    return &g_window;
}

void DestroyGameWindow(Window* window) {
    if (window == nullptr || window->hwnd == nullptr) return;
    NoteFullscreen(*window);
    DestroyWindow(window->hwnd);
    window->hwnd = nullptr;
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

Message PeekWindowMessage() {
    if (!g_closeAsked) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A pad's Start stands for the Pause key: it pauses and resumes as the keyboard's does.
            if (PadStartPressed()) {
                PlayerEvent event;
                event.code = DIK_PAUSE;
                PostPlayerEvent(event);
            }
            if (!g_closeAsked) return Message::None;
        } else if (message.message != WM_QUIT) {
            // No TranslateMessage: keys never become characters; the game reads the keyboard itself.
            DispatchMessageW(&message);
        }
    }
    if (g_closeAsked) {
        g_closeAsked = false;
        return Message::Close;
    }
    return Message::Other;
}

void ShowMessageBox(const char* text, const char* caption) {
    // No owner (the window is gone by now), so it is brought to the front by itself.
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// --- The players' window primitives.

void WaitForWindowEvent(int32_t timeoutMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeoutMs), QS_ALLINPUT);
}

void ToggleFullscreen() {
    if (g_window.hwnd != nullptr) ToggleFullscreen(g_window);
}

bool HasKeyboardFocus() {
    return g_window.hwnd != nullptr && GetForegroundWindow() == g_window.hwnd;
}

}  // namespace backend
