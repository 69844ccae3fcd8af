// Makes the executable's folder the current directory when the current one does not hold the game's files.
#include "backends/win32/program_directory.h"

#include <string>

#include "backends/win32/win32_objects.h"

namespace win32 {

void EnterProgramDirectory() {
    const DWORD here = GetFileAttributesW(L"Bild");
    if (here != INVALID_FILE_ATTRIBUTES && (here & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path: try again with more room
    }
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    path.resize(slash);
    SetCurrentDirectoryW(path.c_str());
}

}  // namespace win32
