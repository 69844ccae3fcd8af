// The key-name table of the settings file: one name per DirectInput scan code, plus a few spellings players
// use.
#include "modern/key_names.h"

#include <array>
#include <cctype>

namespace modern {

namespace {

struct KeyName {
    const char* name;
    uint8_t code;
};

// The first name of a code is the one written back.
constexpr KeyName kKeyNames[] = {
    {"Escape", 1},
    {"1", 2},
    {"2", 3},
    {"3", 4},
    {"4", 5},
    {"5", 6},
    {"6", 7},
    {"7", 8},
    {"8", 9},
    {"9", 10},
    {"0", 11},
    {"Minus", 12},
    {"Equals", 13},
    {"Backspace", 14},
    {"Tab", 15},
    {"Q", 16},
    {"W", 17},
    {"E", 18},
    {"R", 19},
    {"T", 20},
    {"Y", 21},
    {"U", 22},
    {"I", 23},
    {"O", 24},
    {"P", 25},
    {"LeftBracket", 26},
    {"RightBracket", 27},
    {"Enter", 28},
    {"Return", 28},
    {"LeftCtrl", 29},
    {"A", 30},
    {"S", 31},
    {"D", 32},
    {"F", 33},
    {"G", 34},
    {"H", 35},
    {"J", 36},
    {"K", 37},
    {"L", 38},
    {"Semicolon", 39},
    {"Apostrophe", 40},
    {"Grave", 41},
    {"LeftShift", 42},
    {"Backslash", 43},
    {"Z", 44},
    {"X", 45},
    {"C", 46},
    {"V", 47},
    {"B", 48},
    {"N", 49},
    {"M", 50},
    {"Comma", 51},
    {"Period", 52},
    {"Slash", 53},
    {"RightShift", 54},
    {"KeypadMultiply", 55},
    {"LeftAlt", 56},
    {"Space", 57},
    {"CapsLock", 58},
    {"F1", 59},
    {"F2", 60},
    {"F3", 61},
    {"F4", 62},
    {"F5", 63},
    {"F6", 64},
    {"F7", 65},
    {"F8", 66},
    {"F9", 67},
    {"F10", 68},
    {"NumLock", 69},
    {"ScrollLock", 70},
    {"Keypad7", 71},
    {"Keypad8", 72},
    {"Keypad9", 73},
    {"KeypadMinus", 74},
    {"Keypad4", 75},
    {"Keypad5", 76},
    {"Keypad6", 77},
    {"KeypadPlus", 78},
    {"Keypad1", 79},
    {"Keypad2", 80},
    {"Keypad3", 81},
    {"Keypad0", 82},
    {"KeypadPeriod", 83},
    {"F11", 87},
    {"F12", 88},
    {"KeypadEnter", 156},
    {"RightCtrl", 157},
    {"KeypadDivide", 181},
    {"RightAlt", 184},
    {"Pause", 197},
    {"Home", 199},
    {"Up", 200},
    {"PageUp", 201},
    {"Left", 203},
    {"Right", 205},
    {"End", 207},
    {"Down", 208},
    {"PageDown", 209},
    {"Insert", 210},
    {"Delete", 211},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<uint8_t> KeyCodeFromName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (SameIgnoringCase(name, key.name)) return key.code;
    }
    return std::nullopt;
}

const char* KeyNameFromCode(uint8_t code) {
    for (const KeyName& key : kKeyNames) {
        if (key.code == code) return key.name;
    }
    return nullptr;
}

}  // namespace modern
