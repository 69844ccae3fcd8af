// The user's UI languages, from the list Windows keeps (Vista and later), else its one UI language.
#include "backends/win32/user_languages.h"

#include <windows.h>

namespace win32 {

namespace {

std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != L'\0'; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');  // language names are ASCII
    return out;
}

}  // namespace

std::vector<std::string> UserLanguages() {
    std::vector<std::string> names;
    ULONG count = 0;
    ULONG length = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) && length > 0) {
        std::wstring list(length, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &length)) {
            // Names ended by NULs, the list by an empty name.
            for (const wchar_t* name = list.c_str(); *name != L'\0'; name += wcslen(name) + 1)
                names.push_back(Narrow(name));
        }
    }
    if (!names.empty()) return names;
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID id = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(id, name, LOCALE_NAME_MAX_LENGTH, 0) > 0) names.push_back(Narrow(name));
    return names;
}

}  // namespace win32
