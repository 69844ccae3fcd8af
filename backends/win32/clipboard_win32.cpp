// The clipboard of Windows: the text as UTF-16, in memory the clipboard owns once it is set.
#include <windows.h>

#include <cstring>

#include "platform/players.h"

namespace backend {

bool SetClipboardText(const char* text) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 0) return false;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(units) * sizeof(wchar_t));
    if (memory == nullptr) return false;
    auto* wide = static_cast<wchar_t*>(GlobalLock(memory));
    if (wide == nullptr) {
        GlobalFree(memory);
        return false;
    }
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, units);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) GlobalFree(memory);  // the clipboard took it only when set
    return set;
}

}  // namespace backend
