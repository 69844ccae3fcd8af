// The players' font: GNU Unifont's glyphs, 8 x 16 and 16 x 16 for the wide ones (kana, kanji), for every
// language's texts on the help and the options. The glyphs are those the catalogs use (assets/glyphs/, made
// by the asset generator), compiled into the game. Latin letters sit on a common baseline, their tails below.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "modern/overlay.h"

namespace modern {

constexpr int32_t kLabelHeight = 16;  // a line's height at scale 1, in the picture's pixels

struct FontGlyph {
    int32_t width;        // 8 or 16
    const uint8_t* rows;  // 16 rows of width / 8 bytes, the leftmost pixel in the top bit
};

// The next code point of UTF-8 text from at, which it moves past it; U+FFFD for a broken sequence. The font
// codes kArrowUp..kArrowRight as the arrows.
char32_t NextCodePoint(std::string_view text, size_t& at);

// The glyph of a code point; a width of 0 when the font has none.
FontGlyph FindGlyph(char32_t code);

// Whether every code point of text has a glyph (a space counts).
bool HasEveryGlyph(std::string_view text);

// The width of text at scale (one font pixel = scale x scale); a glyph the font lacks counts as a box of 8.
int32_t LabelWidth(std::string_view text, int32_t scale);

// Adds the rectangles of text with its top-left corner at (x, y), a line kLabelHeight * scale high. A glyph
// the font lacks is drawn as an empty box. Stops quietly when the overlay is full.
void AddLabel(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink);

// Text broken into lines no wider than width at scale: at spaces (left out at the break), before and after
// a wide character (kana, kanji) except where Japanese forbids it (never before "。", "、", "ー", a small
// kana or a closing bracket, never after an opening one), and at a line break ('\n'); a word wider than the
// line is broken where it must be. The lines are views into text, at most lines.size() of them; returns how
// many the text needs.
int32_t WrapText(std::string_view text, int32_t width, int32_t scale, std::span<std::string_view> lines);

// A caption over the game (PAUSE, the volume, the assists): in the 5 x 7 font at scale when that font has
// every letter of text, so that the English pictures stay as they were; else in this font, at the scale
// nearest that height, and its top moved so that both are centred on the same line.
int32_t CaptionWidth(std::string_view text, int32_t scale);
void AddCaption(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink);
// The height a caption takes: the 5 x 7 font's at scale, or this font's at the scale it is drawn at.
int32_t CaptionHeight(std::string_view text, int32_t scale);

// The glyphs in the font, for the tests.
int32_t GlyphCount();

}  // namespace modern
