// The command line, the game's folder and the player's application data, from Windows.
#include "backends/win32/program_directory.h"

#include "backends/win32/win32_objects.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace win32 {

namespace {

// UTF-16 to UTF-8 in two calls, the first only measuring. The length -1 makes both count the
// terminator, so "ab" needs 3 bytes and is cut back to 2. Text that cannot be converted gives an
// empty string.
std::string Narrow(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.pop_back();  // the terminator
    return narrow;
}

}  // namespace

std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Both fallbacks keep the list from being empty, so the first element can be read without a
    // check.
    if (wide == nullptr) return {"karvun"};
    for (int i = 0; i < count; ++i)
        arguments.push_back(Narrow(wide[i]));
    // The array and its strings are one block, freed only after every argument has been copied.
    LocalFree(wide);
    if (arguments.empty()) arguments.emplace_back("karvun");
    return arguments;
}

void EnterProgramDirectory() {
    const DWORD here = GetFileAttributesW(L"Bild");
    if (here != INVALID_FILE_ATTRIBUTES && (here & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        // A path cut short returns the full buffer size, so only a smaller length means it fitted;
        // 260 characters of room become 520, then 1040.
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

bool CurrentFolderWritable() {
    // A name of its own per process, so that two copies starting at once do not take each other's test.
    wchar_t name[64];
    wsprintfW(name, L"karvun-write-test-%lu.tmp", GetCurrentProcessId());
    // CREATE_NEW fails on an existing name, so no file is overwritten, and closing the handle
    // deletes the test file.
    const HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string FullPath(const std::string& path) {
    const std::wstring wide = backend::Widen(path.c_str());
    // Without a buffer the result counts the terminator, with one it does not: "C:\a" gives 5,
    // then 4. A second result of 5 or more means the path no longer fits, as when the current
    // directory changed in between.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return Narrow(full.c_str());
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(backend::Widen(path.c_str()).c_str(), backend::Widen(mode).c_str());
}

std::string CurrentFolder() {
    std::string folder = FullPath(".");
    // Three characters are left alone so that a drive's root keeps its separator: "C:\" cut to
    // "C:" would mean the current folder on that drive.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

bool FileHere(const char* name) {
    const DWORD attributes = GetFileAttributesW(backend::Widen(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string RoamingAppData() {
    std::string path;
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known)))
        path = Narrow(known);
    // Needed even when the call failed; a null pointer is accepted.
    CoTaskMemFree(known);
    if (path.empty()) {
        if (const wchar_t* variable = _wgetenv(L"APPDATA"); variable != nullptr) path = Narrow(variable);
    }
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

bool MakeFolder(const std::string& path, unsigned long& error) {
    // Makes only the last folder of the path, so a missing parent is a failure. The error is also
    // set when the folder already existed, though the result is then true.
    if (CreateDirectoryW(backend::Widen(path.c_str()).c_str(), nullptr)) return true;
    error = GetLastError();
    return error == ERROR_ALREADY_EXISTS;
}

void ShowInformation(const char* text, const char* caption, bool problem) {
    // Returns only once the player has closed the box.
    MessageBoxW(nullptr, backend::Widen(text).c_str(), backend::Widen(caption).c_str(),
                MB_OK | (problem ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_SETFOREGROUND);
}

}  // namespace win32
