// The pictures the window lays over the game: "PAUSE" over the dimmed picture, the volume level, and the
// rectangles and sprites of the help, the options and the assists. Laid out as filled rectangles (and copies
// of the game's own sprites) on the 640 x 480 picture, in a small bitmap font of the game's own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "draw/sprite.h"
#include "modern/volume.h"

namespace modern {

// What a rectangle is painted with; the back end chooses the colours.
enum class Ink : uint8_t {
    Shadow,
    Panel,
    Text,
    BarOn,
    BarOff,
    BarMuted,
    Accent,   // a heading, the chosen line
    Faint,    // a hint
    Ring,     // the mark around the falling disc
    Landing,  // the landing preview's cell
    Turns,    // the landing preview's discs that would turn
    Backdrop  // the help's and the options' page, opaque
};

// The colour of an ink, 0xAARRGGBB: blended over the picture by its alpha.
uint32_t InkColour(Ink ink);

struct OverlayRect {
    int16_t x, y, w, h;
    Ink ink;
};

// One of the game's sprites, drawn after the rectangles: its atlas (BoardAtlas, RankingAtlas), the source
// rectangle and the top-left corner it goes to.
struct OverlaySprite {
    int32_t atlas;
    draw::RECT source;
    int16_t x, y;
};

constexpr size_t kMaxOverlayRects = 8192;  // a page of text at two pixels to the font's pixel
constexpr size_t kMaxOverlaySprites = 256;

struct Overlay {
    std::array<OverlayRect, kMaxOverlayRects> rects;
    size_t count = 0;
    std::array<OverlaySprite, kMaxOverlaySprites> sprites;
    size_t spriteCount = 0;
    bool dim = false;  // the whole picture darkened under the rectangles
};

// Adds one rectangle, or one sprite; stops quietly when the overlay is full.
void AddRect(Overlay& overlay, int32_t x, int32_t y, int32_t w, int32_t h, Ink ink);
void AddSprite(Overlay& overlay, int32_t atlas, const draw::RECT& source, int32_t x, int32_t y);
// A frame of the given thickness inside the rectangle (x, y, w, h).
void AddFrame(Overlay& overlay, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, Ink ink);

// The arrows of the font, as characters of a text.
constexpr char kArrowUp = '\x01';
constexpr char kArrowDown = '\x02';
constexpr char kArrowLeft = '\x03';
constexpr char kArrowRight = '\x04';

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;

// The glyph of a character: seven rows of five pixels, bit 4 the leftmost; null for a character the font
// lacks (drawn as a space). The font (font.cpp) has both cases, the digits, common punctuation and the
// arrows.
const uint8_t* Glyph(char c);

// The width of text at scale (one font pixel = scale x scale), a pixel's gap between the letters.
int32_t TextWidth(std::string_view text, int32_t scale);

// Adds the rectangles of text with its top-left corner at (x, y); one rectangle per run of lit pixels in a
// row. Stops quietly when the overlay is full.
void AddText(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink);

// The paused picture: dimmed, "PAUSE" in the middle with a shadow.
void LayoutPause(Overlay& overlay);

// Escape's question in play, over the dimmed picture: Escape again ends the game, any other key plays on.
void LayoutEndQuestion(Overlay& overlay);

// The volume: "VOLUME" or "MUTE" and ten bars, one lit per tenth, on a panel under the score, where it
// covers nothing the game draws.
void LayoutVolume(Overlay& overlay, const Volume& volume);

}  // namespace modern
