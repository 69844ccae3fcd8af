// The DirectInput scan codes the game and the players' features name: one place for the numbers. The
// key state, the settings' key names and every back end's tables count keys by these codes.
#pragma once

#include <cstdint>

constexpr uint8_t DIK_ESCAPE = 1;
constexpr uint8_t DIK_MINUS = 12;
constexpr uint8_t DIK_EQUALS = 13;
constexpr uint8_t DIK_P = 25;
constexpr uint8_t DIK_RETURN = 28;
constexpr uint8_t DIK_LCONTROL = 29;
constexpr uint8_t DIK_M = 50;
constexpr uint8_t DIK_LMENU = 56;  // left Alt
constexpr uint8_t DIK_SPACE = 57;
constexpr uint8_t DIK_CAPITAL = 58;
constexpr uint8_t DIK_F1 = 59;
constexpr uint8_t DIK_F2 = 60;
constexpr uint8_t DIK_SUBTRACT = 74;  // keypad -
constexpr uint8_t DIK_ADD = 78;       // keypad +
constexpr uint8_t DIK_F11 = 87;
constexpr uint8_t DIK_KANA = 112;
constexpr uint8_t DIK_KANJI = 148;
constexpr uint8_t DIK_NUMPADENTER = 156;
constexpr uint8_t DIK_RCONTROL = 157;
constexpr uint8_t DIK_RMENU = 184;  // right Alt
constexpr uint8_t DIK_PAUSE = 197;
constexpr uint8_t DIK_LEFT = 203;
constexpr uint8_t DIK_RIGHT = 205;
constexpr uint8_t DIK_DOWN = 208;
constexpr uint8_t DIK_LWIN = 219;
constexpr uint8_t DIK_RWIN = 220;
