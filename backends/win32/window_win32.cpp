// The Win32 window: class and window through the W functions, the message pump, borderless fullscreen on
// the window's monitor, and the message box.
#include "backends/win32/win32_objects.h"

#include <cstdio>

namespace backend {

namespace {

constexpr wchar_t kClassName[] = L"MyGameClass";
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;

// The one game window; WndProc reaches it without a lookup.
Window g_window;
// WM_CLOSE seen by WndProc and not yet handed to the shared code.
bool g_closeAsked = false;

void ToggleFullscreen(Window& window) {
    HWND hwnd = window.hwnd;
    if (!window.fullscreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        window.windowed.length = sizeof window.windowed;
        if (!GetWindowPlacement(hwnd, &window.windowed) ||
            !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        SetWindowLongPtrW(hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        window.fullscreen = true;
    } else {
        SetWindowLongPtrW(hwnd, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetWindowPlacement(hwnd, &window.windowed);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        window.fullscreen = false;
    }
}

bool IsFreshPress(LPARAM lParam) {
    return (lParam & (1 << 30)) == 0;  // bit 30: the key was already down (auto-repeat)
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
            if (wParam == VK_RETURN && (lParam & (1 << 29)) != 0 && IsFreshPress(lParam)) {
                ToggleFullscreen(g_window);
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_F11 && IsFreshPress(lParam)) {
                ToggleFullscreen(g_window);
                return 0;
            }
            break;
        case WM_SIZE:
            g_window.resized = true;
            break;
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

    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT rect{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    HWND hwnd =
        CreateWindowExW(0, kClassName, Widen(title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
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
    return &g_window;
}

void DestroyGameWindow(Window* window) {
    if (window == nullptr || window->hwnd == nullptr) return;
    DestroyWindow(window->hwnd);
    window->hwnd = nullptr;
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

Message PeekWindowMessage() {
    if (!g_closeAsked) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return Message::None;
        // No TranslateMessage: keys never become characters; the game reads the keyboard itself.
        if (message.message != WM_QUIT) DispatchMessageW(&message);
    }
    if (g_closeAsked) {
        g_closeAsked = false;
        return Message::Close;
    }
    return Message::Other;
}

void ShowMessageBox(const char* text, const char* caption) {
    // No owner (the window is gone by now), so it is brought to the front by itself.
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_SETFOREGROUND);
}

}  // namespace backend
