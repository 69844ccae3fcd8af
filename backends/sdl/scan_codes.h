// Keyboard scan-code tables: Linux evdev key codes and SDL scancodes to DirectInput scan codes (0: no key).
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace scan_codes {

// By evdev key code (the X keycode minus 8 on the standard evdev keymap).
constexpr std::array<uint8_t, 256> kEvdevToDik = [] {
    std::array<uint8_t, 256> t{};
    // The main block, the function keys F1-F10 and the keypad carry the same numbers in both schemes.
    for (int code = 1; code <= 83; ++code)
        t[code] = static_cast<uint8_t>(code);
    t[85] = 148;   // Zenkaku/Hankaku: DIK_KANJI
    t[86] = 86;    // the key beside left Shift on 102-key boards: DIK_OEM_102
    t[87] = 87;    // F11
    t[88] = 88;    // F12
    t[89] = 115;   // Ro: DIK_ABNT_C1
    t[92] = 121;   // Henkan: DIK_CONVERT
    t[93] = 112;   // Katakana/Hiragana: DIK_KANA
    t[94] = 123;   // Muhenkan: DIK_NOCONVERT
    t[96] = 156;   // keypad Enter: DIK_NUMPADENTER
    t[97] = 157;   // right Ctrl: DIK_RCONTROL
    t[98] = 181;   // keypad /: DIK_DIVIDE
    t[99] = 183;   // SysRq: DIK_SYSRQ
    t[100] = 184;  // right Alt: DIK_RMENU
    t[102] = 199;  // Home
    t[103] = 200;  // Up
    t[104] = 201;  // Page Up: DIK_PRIOR
    t[105] = 203;  // Left
    t[106] = 205;  // Right
    t[107] = 207;  // End
    t[108] = 208;  // Down
    t[109] = 209;  // Page Down: DIK_NEXT
    t[110] = 210;  // Insert
    t[111] = 211;  // Delete
    t[113] = 160;  // Mute
    t[114] = 174;  // Volume Down
    t[115] = 176;  // Volume Up
    t[116] = 222;  // Power
    t[117] = 141;  // keypad =: DIK_NUMPADEQUALS
    t[119] = 197;  // Pause
    t[121] = 179;  // keypad comma: DIK_NUMPADCOMMA
    t[124] = 125;  // Yen
    t[125] = 219;  // left Windows key: DIK_LWIN
    t[126] = 220;  // right Windows key: DIK_RWIN
    t[127] = 221;  // Menu: DIK_APPS
    t[128] = 232;  // browser Stop
    t[140] = 161;  // Calculator
    t[142] = 223;  // Sleep
    t[143] = 227;  // Wake
    t[155] = 236;  // Mail
    t[156] = 230;  // browser Favourites
    t[157] = 235;  // My Computer
    t[158] = 234;  // browser Back
    t[159] = 233;  // browser Forward
    t[163] = 153;  // next track
    t[164] = 162;  // play/pause
    t[165] = 144;  // previous track
    t[166] = 164;  // media stop
    t[172] = 178;  // browser Home
    t[173] = 231;  // browser Refresh
    t[183] = 100;  // F13
    t[184] = 101;  // F14
    t[185] = 102;  // F15
    t[217] = 229;  // browser Search
    t[226] = 237;  // media select
    return t;
}();

// By SDL scancode (USB usage), for reading the keyboard through SDL where there is no X display.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kSdlToDik = [] {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    constexpr uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,   // A-M
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};  // N-Z
    for (int i = 0; i < 26; ++i)
        t[SDL_SCANCODE_A + i] = letters[i];
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(2 + i);  // 1-9
    t[SDL_SCANCODE_0] = 11;
    t[SDL_SCANCODE_RETURN] = 28;
    t[SDL_SCANCODE_ESCAPE] = 1;
    t[SDL_SCANCODE_BACKSPACE] = 14;
    t[SDL_SCANCODE_TAB] = 15;
    t[SDL_SCANCODE_SPACE] = 57;
    t[SDL_SCANCODE_MINUS] = 12;
    t[SDL_SCANCODE_EQUALS] = 13;
    t[SDL_SCANCODE_LEFTBRACKET] = 26;
    t[SDL_SCANCODE_RIGHTBRACKET] = 27;
    t[SDL_SCANCODE_BACKSLASH] = 43;
    t[SDL_SCANCODE_NONUSHASH] = 43;
    t[SDL_SCANCODE_SEMICOLON] = 39;
    t[SDL_SCANCODE_APOSTROPHE] = 40;
    t[SDL_SCANCODE_GRAVE] = 41;
    t[SDL_SCANCODE_COMMA] = 51;
    t[SDL_SCANCODE_PERIOD] = 52;
    t[SDL_SCANCODE_SLASH] = 53;
    t[SDL_SCANCODE_CAPSLOCK] = 58;
    for (int i = 0; i < 10; ++i)
        t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(59 + i);  // F1-F10
    t[SDL_SCANCODE_F11] = 87;
    t[SDL_SCANCODE_F12] = 88;
    t[SDL_SCANCODE_PRINTSCREEN] = 183;
    t[SDL_SCANCODE_SCROLLLOCK] = 70;
    t[SDL_SCANCODE_PAUSE] = 197;
    t[SDL_SCANCODE_INSERT] = 210;
    t[SDL_SCANCODE_HOME] = 199;
    t[SDL_SCANCODE_PAGEUP] = 201;
    t[SDL_SCANCODE_DELETE] = 211;
    t[SDL_SCANCODE_END] = 207;
    t[SDL_SCANCODE_PAGEDOWN] = 209;
    t[SDL_SCANCODE_RIGHT] = 205;
    t[SDL_SCANCODE_LEFT] = 203;
    t[SDL_SCANCODE_DOWN] = 208;
    t[SDL_SCANCODE_UP] = 200;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = 69;
    t[SDL_SCANCODE_KP_DIVIDE] = 181;
    t[SDL_SCANCODE_KP_MULTIPLY] = 55;
    t[SDL_SCANCODE_KP_MINUS] = 74;
    t[SDL_SCANCODE_KP_PLUS] = 78;
    t[SDL_SCANCODE_KP_ENTER] = 156;
    constexpr uint8_t keypad[9] = {79, 80, 81, 75, 76, 77, 71, 72, 73};  // keypad 1-9
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_KP_1 + i] = keypad[i];
    t[SDL_SCANCODE_KP_0] = 82;
    t[SDL_SCANCODE_KP_PERIOD] = 83;
    t[SDL_SCANCODE_NONUSBACKSLASH] = 86;
    t[SDL_SCANCODE_APPLICATION] = 221;
    t[SDL_SCANCODE_POWER] = 222;
    t[SDL_SCANCODE_KP_EQUALS] = 141;
    t[SDL_SCANCODE_F13] = 100;
    t[SDL_SCANCODE_F14] = 101;
    t[SDL_SCANCODE_F15] = 102;
    t[SDL_SCANCODE_MUTE] = 160;
    t[SDL_SCANCODE_VOLUMEUP] = 176;
    t[SDL_SCANCODE_VOLUMEDOWN] = 174;
    t[SDL_SCANCODE_KP_COMMA] = 179;
    t[SDL_SCANCODE_INTERNATIONAL1] = 115;  // Ro
    t[SDL_SCANCODE_INTERNATIONAL2] = 112;  // Katakana/Hiragana
    t[SDL_SCANCODE_INTERNATIONAL3] = 125;  // Yen
    t[SDL_SCANCODE_INTERNATIONAL4] = 121;  // Henkan
    t[SDL_SCANCODE_INTERNATIONAL5] = 123;  // Muhenkan
    t[SDL_SCANCODE_LCTRL] = 29;
    t[SDL_SCANCODE_LSHIFT] = 42;
    t[SDL_SCANCODE_LALT] = 56;
    t[SDL_SCANCODE_LGUI] = 219;
    t[SDL_SCANCODE_RCTRL] = 157;
    t[SDL_SCANCODE_RSHIFT] = 54;
    t[SDL_SCANCODE_RALT] = 184;
    t[SDL_SCANCODE_RGUI] = 220;
    t[SDL_SCANCODE_AUDIONEXT] = 153;
    t[SDL_SCANCODE_AUDIOPREV] = 144;
    t[SDL_SCANCODE_AUDIOSTOP] = 164;
    t[SDL_SCANCODE_AUDIOPLAY] = 162;
    t[SDL_SCANCODE_MAIL] = 236;
    t[SDL_SCANCODE_CALCULATOR] = 161;
    t[SDL_SCANCODE_COMPUTER] = 235;
    t[SDL_SCANCODE_AC_SEARCH] = 229;
    t[SDL_SCANCODE_AC_HOME] = 178;
    t[SDL_SCANCODE_AC_BACK] = 234;
    t[SDL_SCANCODE_AC_FORWARD] = 233;
    t[SDL_SCANCODE_AC_STOP] = 232;
    t[SDL_SCANCODE_AC_REFRESH] = 231;
    t[SDL_SCANCODE_AC_BOOKMARKS] = 230;
    t[SDL_SCANCODE_SLEEP] = 223;
    t[SDL_SCANCODE_MEDIASELECT] = 237;
    return t;
}();

}  // namespace scan_codes
