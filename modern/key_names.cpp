// The key-name table of the settings file: one name per DirectInput scan code, plus a few spellings players
// use.
#include "modern/key_names.h"

#include <array>
#include <cctype>

#include "platform/dik_codes.h"

namespace modern {

namespace {

// Translates between key names and scan codes in both directions from one table, scanned from the
// top, so a single row serves reading and writing alike. Several rows may share a code: each of
// their names is accepted, but only the topmost is given back, which makes row order matter.
// Nothing is kept between calls. A code without a row yields null, and KeyAloneRefusal turns that
// into the NoName refusal, so adding or removing a row also changes which keys can be bound.
struct KeyName {
    const char* name;
    uint8_t code;
};

// The first name of a code is the one written back.
constexpr KeyName kKeyNames[] = {
    {"Escape", DIK_ESCAPE},
    {"1", DIK_1},
    {"2", DIK_2},
    {"3", DIK_3},
    {"4", DIK_4},
    {"5", DIK_5},
    {"6", DIK_6},
    {"7", DIK_7},
    {"8", DIK_8},
    {"9", DIK_9},
    {"0", DIK_0},
    {"Minus", DIK_MINUS},
    {"Equals", DIK_EQUALS},
    {"Backspace", DIK_BACK},
    {"Tab", DIK_TAB},
    {"Q", DIK_Q},
    {"W", DIK_W},
    {"E", DIK_E},
    {"R", DIK_R},
    {"T", DIK_T},
    {"Y", DIK_Y},
    {"U", DIK_U},
    {"I", DIK_I},
    {"O", DIK_O},
    {"P", DIK_P},
    {"LeftBracket", DIK_LBRACKET},
    {"RightBracket", DIK_RBRACKET},
    {"Enter", DIK_RETURN},
    {"Return", DIK_RETURN},
    {"LeftCtrl", DIK_LCONTROL},
    {"A", DIK_A},
    {"S", DIK_S},
    {"D", DIK_D},
    {"F", DIK_F},
    {"G", DIK_G},
    {"H", DIK_H},
    {"J", DIK_J},
    {"K", DIK_K},
    {"L", DIK_L},
    {"Semicolon", DIK_SEMICOLON},
    {"Apostrophe", DIK_APOSTROPHE},
    {"Grave", DIK_GRAVE},
    {"LeftShift", DIK_LSHIFT},
    {"Backslash", DIK_BACKSLASH},
    {"Z", DIK_Z},
    {"X", DIK_X},
    {"C", DIK_C},
    {"V", DIK_V},
    {"B", DIK_B},
    {"N", DIK_N},
    {"M", DIK_M},
    {"Comma", DIK_COMMA},
    {"Period", DIK_PERIOD},
    {"Slash", DIK_SLASH},
    {"RightShift", DIK_RSHIFT},
    {"KeypadMultiply", DIK_MULTIPLY},
    {"LeftAlt", DIK_LMENU},
    {"Space", DIK_SPACE},
    {"CapsLock", DIK_CAPITAL},
    {"F1", DIK_F1},
    {"F2", DIK_F2},
    {"F3", DIK_F3},
    {"F4", DIK_F4},
    {"F5", DIK_F5},
    {"F6", DIK_F6},
    {"F7", DIK_F7},
    {"F8", DIK_F8},
    {"F9", DIK_F9},
    {"F10", DIK_F10},
    {"NumLock", DIK_NUMLOCK},
    {"ScrollLock", DIK_SCROLL},
    {"Keypad7", DIK_NUMPAD7},
    {"Keypad8", DIK_NUMPAD8},
    {"Keypad9", DIK_NUMPAD9},
    {"KeypadMinus", DIK_SUBTRACT},
    {"Keypad4", DIK_NUMPAD4},
    {"Keypad5", DIK_NUMPAD5},
    {"Keypad6", DIK_NUMPAD6},
    {"KeypadPlus", DIK_ADD},
    {"Keypad1", DIK_NUMPAD1},
    {"Keypad2", DIK_NUMPAD2},
    {"Keypad3", DIK_NUMPAD3},
    {"Keypad0", DIK_NUMPAD0},
    {"KeypadPeriod", DIK_DECIMAL},
    {"F11", DIK_F11},
    {"F12", DIK_F12},
    {"KeypadEnter", DIK_NUMPADENTER},
    {"RightCtrl", DIK_RCONTROL},
    {"KeypadDivide", DIK_DIVIDE},
    {"RightAlt", DIK_RMENU},
    {"Pause", DIK_PAUSE},
    {"Home", DIK_HOME},
    {"Up", DIK_UP},
    {"PageUp", DIK_PRIOR},
    {"Left", DIK_LEFT},
    {"Right", DIK_RIGHT},
    {"End", DIK_END},
    {"Down", DIK_DOWN},
    {"PageDown", DIK_NEXT},
    {"Insert", DIK_INSERT},
    {"Delete", DIK_DELETE},
    {"LeftSuper", DIK_LWIN},  // the logo keys: named so that a refusal can say which key it was
    {"LeftWindows", DIK_LWIN},
    {"RightSuper", DIK_RWIN},
    {"RightWindows", DIK_RWIN},
};

// The sizes are compared first, so the loop can index b by a's positions, and a mere beginning
// such as "Keypad" does not match "Keypad4".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char from
        // non-ASCII text may be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// Surrounding spaces are not trimmed, and an empty name matches no row, since none has an empty
// name.
std::optional<uint8_t> KeyCodeFromName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (SameIgnoringCase(name, key.name)) return key.code;
    }
    return std::nullopt;
}

// Reading a name and writing it back may change it: "return" gives DIK_RETURN, whose first row is
// "Enter". The pointer is to a string literal, so it stays valid and must not be freed.
const char* KeyNameFromCode(uint8_t code) {
    for (const KeyName& key : kKeyNames) {
        if (key.code == code) return key.name;
    }
    // Callers must test for null before using the result as text.
    return nullptr;
}

}  // namespace modern
