// Keyboard scan-code tables: Linux evdev key codes and SDL scancodes to DirectInput scan codes (0: no key).
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

#include "platform/dik_codes.h"

namespace scan_codes {

// By evdev key code (the X keycode minus 8 on the standard evdev keymap).
constexpr std::array<uint8_t, 256> kEvdevToDik = [] {
    std::array<uint8_t, 256> t{};
    // The main block, the function keys F1-F10 and the keypad carry the same numbers in both schemes.
    for (int code = 1; code <= 83; ++code)
        t[code] = static_cast<uint8_t>(code);
    t[85] = DIK_KANJI;          // Zenkaku/Hankaku
    t[86] = DIK_OEM_102;        // the key beside left Shift on 102-key boards
    t[87] = DIK_F11;            // F11
    t[88] = DIK_F12;            // F12
    t[89] = DIK_ABNT_C1;        // Ro
    t[92] = DIK_CONVERT;        // Henkan
    t[93] = DIK_KANA;           // Katakana/Hiragana
    t[94] = DIK_NOCONVERT;      // Muhenkan
    t[96] = DIK_NUMPADENTER;    // keypad Enter
    t[97] = DIK_RCONTROL;       // right Ctrl
    t[98] = DIK_DIVIDE;         // keypad /
    t[99] = DIK_SYSRQ;          // SysRq
    t[100] = DIK_RMENU;         // right Alt
    t[102] = DIK_HOME;          // Home
    t[103] = DIK_UP;            // Up
    t[104] = DIK_PRIOR;         // Page Up
    t[105] = DIK_LEFT;          // Left
    t[106] = DIK_RIGHT;         // Right
    t[107] = DIK_END;           // End
    t[108] = DIK_DOWN;          // Down
    t[109] = DIK_NEXT;          // Page Down
    t[110] = DIK_INSERT;        // Insert
    t[111] = DIK_DELETE;        // Delete
    t[113] = DIK_MUTE;          // Mute
    t[114] = DIK_VOLUMEDOWN;    // Volume Down
    t[115] = DIK_VOLUMEUP;      // Volume Up
    t[116] = DIK_POWER;         // Power
    t[117] = DIK_NUMPADEQUALS;  // keypad =
    t[119] = DIK_PAUSE;         // Pause
    t[121] = DIK_NUMPADCOMMA;   // keypad comma
    t[124] = DIK_YEN;           // Yen
    t[125] = DIK_LWIN;          // left Windows key
    t[126] = DIK_RWIN;          // right Windows key
    t[127] = DIK_APPS;          // Menu
    t[128] = DIK_WEBSTOP;       // browser Stop
    t[140] = DIK_CALCULATOR;    // Calculator
    t[142] = DIK_SLEEP;         // Sleep
    t[143] = DIK_WAKE;          // Wake
    t[155] = DIK_MAIL;          // Mail
    t[156] = DIK_WEBFAVORITES;  // browser Favourites
    t[157] = DIK_MYCOMPUTER;    // My Computer
    t[158] = DIK_WEBBACK;       // browser Back
    t[159] = DIK_WEBFORWARD;    // browser Forward
    t[163] = DIK_NEXTTRACK;     // next track
    t[164] = DIK_PLAYPAUSE;     // play/pause
    t[165] = DIK_PREVTRACK;     // previous track
    t[166] = DIK_MEDIASTOP;     // media stop
    t[172] = DIK_WEBHOME;       // browser Home
    t[173] = DIK_WEBREFRESH;    // browser Refresh
    t[183] = DIK_F13;           // F13
    t[184] = DIK_F14;           // F14
    t[185] = DIK_F15;           // F15
    t[217] = DIK_WEBSEARCH;     // browser Search
    t[226] = DIK_MEDIASELECT;   // media select
    return t;
}();

// By SDL scancode (USB usage), for reading the keyboard through SDL where there is no X display.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kSdlToDik = [] {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    constexpr uint8_t letters[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                     DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                     DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
    for (int i = 0; i < 26; ++i)
        t[SDL_SCANCODE_A + i] = letters[i];
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(DIK_1 + i);  // 1-9
    t[SDL_SCANCODE_0] = DIK_0;
    t[SDL_SCANCODE_RETURN] = DIK_RETURN;
    t[SDL_SCANCODE_ESCAPE] = DIK_ESCAPE;
    t[SDL_SCANCODE_BACKSPACE] = DIK_BACK;
    t[SDL_SCANCODE_TAB] = DIK_TAB;
    t[SDL_SCANCODE_SPACE] = DIK_SPACE;
    t[SDL_SCANCODE_MINUS] = DIK_MINUS;
    t[SDL_SCANCODE_EQUALS] = DIK_EQUALS;
    t[SDL_SCANCODE_LEFTBRACKET] = DIK_LBRACKET;
    t[SDL_SCANCODE_RIGHTBRACKET] = DIK_RBRACKET;
    t[SDL_SCANCODE_BACKSLASH] = DIK_BACKSLASH;
    t[SDL_SCANCODE_NONUSHASH] = DIK_BACKSLASH;
    t[SDL_SCANCODE_SEMICOLON] = DIK_SEMICOLON;
    t[SDL_SCANCODE_APOSTROPHE] = DIK_APOSTROPHE;
    t[SDL_SCANCODE_GRAVE] = DIK_GRAVE;
    t[SDL_SCANCODE_COMMA] = DIK_COMMA;
    t[SDL_SCANCODE_PERIOD] = DIK_PERIOD;
    t[SDL_SCANCODE_SLASH] = DIK_SLASH;
    t[SDL_SCANCODE_CAPSLOCK] = DIK_CAPITAL;
    for (int i = 0; i < 10; ++i)
        t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(DIK_F1 + i);  // F1-F10
    t[SDL_SCANCODE_F11] = DIK_F11;
    t[SDL_SCANCODE_F12] = DIK_F12;
    t[SDL_SCANCODE_PRINTSCREEN] = DIK_SYSRQ;
    t[SDL_SCANCODE_SCROLLLOCK] = DIK_SCROLL;
    t[SDL_SCANCODE_PAUSE] = DIK_PAUSE;
    t[SDL_SCANCODE_INSERT] = DIK_INSERT;
    t[SDL_SCANCODE_HOME] = DIK_HOME;
    t[SDL_SCANCODE_PAGEUP] = DIK_PRIOR;
    t[SDL_SCANCODE_DELETE] = DIK_DELETE;
    t[SDL_SCANCODE_END] = DIK_END;
    t[SDL_SCANCODE_PAGEDOWN] = DIK_NEXT;
    t[SDL_SCANCODE_RIGHT] = DIK_RIGHT;
    t[SDL_SCANCODE_LEFT] = DIK_LEFT;
    t[SDL_SCANCODE_DOWN] = DIK_DOWN;
    t[SDL_SCANCODE_UP] = DIK_UP;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = DIK_NUMLOCK;
    t[SDL_SCANCODE_KP_DIVIDE] = DIK_DIVIDE;
    t[SDL_SCANCODE_KP_MULTIPLY] = DIK_MULTIPLY;
    t[SDL_SCANCODE_KP_MINUS] = DIK_SUBTRACT;
    t[SDL_SCANCODE_KP_PLUS] = DIK_ADD;
    t[SDL_SCANCODE_KP_ENTER] = DIK_NUMPADENTER;
    constexpr uint8_t keypad[9] = {DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4, DIK_NUMPAD5,
                                   DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_KP_1 + i] = keypad[i];
    t[SDL_SCANCODE_KP_0] = DIK_NUMPAD0;
    t[SDL_SCANCODE_KP_PERIOD] = DIK_DECIMAL;
    t[SDL_SCANCODE_NONUSBACKSLASH] = DIK_OEM_102;
    t[SDL_SCANCODE_APPLICATION] = DIK_APPS;
    t[SDL_SCANCODE_POWER] = DIK_POWER;
    t[SDL_SCANCODE_KP_EQUALS] = DIK_NUMPADEQUALS;
    t[SDL_SCANCODE_F13] = DIK_F13;
    t[SDL_SCANCODE_F14] = DIK_F14;
    t[SDL_SCANCODE_F15] = DIK_F15;
    t[SDL_SCANCODE_MUTE] = DIK_MUTE;
    t[SDL_SCANCODE_VOLUMEUP] = DIK_VOLUMEUP;
    t[SDL_SCANCODE_VOLUMEDOWN] = DIK_VOLUMEDOWN;
    t[SDL_SCANCODE_KP_COMMA] = DIK_NUMPADCOMMA;
    t[SDL_SCANCODE_INTERNATIONAL1] = DIK_ABNT_C1;    // Ro
    t[SDL_SCANCODE_INTERNATIONAL2] = DIK_KANA;       // Katakana/Hiragana
    t[SDL_SCANCODE_INTERNATIONAL3] = DIK_YEN;        // Yen
    t[SDL_SCANCODE_INTERNATIONAL4] = DIK_CONVERT;    // Henkan
    t[SDL_SCANCODE_INTERNATIONAL5] = DIK_NOCONVERT;  // Muhenkan
    t[SDL_SCANCODE_LCTRL] = DIK_LCONTROL;
    t[SDL_SCANCODE_LSHIFT] = DIK_LSHIFT;
    t[SDL_SCANCODE_LALT] = DIK_LMENU;
    t[SDL_SCANCODE_LGUI] = DIK_LWIN;
    t[SDL_SCANCODE_RCTRL] = DIK_RCONTROL;
    t[SDL_SCANCODE_RSHIFT] = DIK_RSHIFT;
    t[SDL_SCANCODE_RALT] = DIK_RMENU;
    t[SDL_SCANCODE_RGUI] = DIK_RWIN;
    t[SDL_SCANCODE_AUDIONEXT] = DIK_NEXTTRACK;
    t[SDL_SCANCODE_AUDIOPREV] = DIK_PREVTRACK;
    t[SDL_SCANCODE_AUDIOSTOP] = DIK_MEDIASTOP;
    t[SDL_SCANCODE_AUDIOPLAY] = DIK_PLAYPAUSE;
    t[SDL_SCANCODE_MAIL] = DIK_MAIL;
    t[SDL_SCANCODE_CALCULATOR] = DIK_CALCULATOR;
    t[SDL_SCANCODE_COMPUTER] = DIK_MYCOMPUTER;
    t[SDL_SCANCODE_AC_SEARCH] = DIK_WEBSEARCH;
    t[SDL_SCANCODE_AC_HOME] = DIK_WEBHOME;
    t[SDL_SCANCODE_AC_BACK] = DIK_WEBBACK;
    t[SDL_SCANCODE_AC_FORWARD] = DIK_WEBFORWARD;
    t[SDL_SCANCODE_AC_STOP] = DIK_WEBSTOP;
    t[SDL_SCANCODE_AC_REFRESH] = DIK_WEBREFRESH;
    t[SDL_SCANCODE_AC_BOOKMARKS] = DIK_WEBFAVORITES;
    t[SDL_SCANCODE_SLEEP] = DIK_SLEEP;
    t[SDL_SCANCODE_MEDIASELECT] = DIK_MEDIASELECT;
    return t;
}();

}  // namespace scan_codes
