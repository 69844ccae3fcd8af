// Our own stroke font: every glyph is a few polylines on a 5 x 7 grid, drawn at any size and thickness.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/assetgen/raster.h"

struct TextStyle {
    double glyphWidth;  // the ink box of one glyph, stroke included
    double glyphHeight;
    double stroke;      // line thickness
    double gap;         // between the ink boxes of neighbouring glyphs
    double spaceWidth;  // the advance of ' ' (without gaps)
    Rgb ink;
    std::optional<Rgb> outline;  // drawn around the ink, outlineWidth thick
    double outlineWidth = 1.0;
};

// Width of the ink boxes of the whole text, gaps included (outline not included).
double TextWidth(std::string_view text, const TextStyle& style);

// The colour of the text at (x, y), measured from the top-left corner of the first glyph's ink box.
std::optional<Rgb> TextColourAt(std::string_view text, const TextStyle& style, double x, double y);

// Draws the text with hard pixel edges centred in the box (left, top, w, h), nothing outside the box.
void DrawTextCentred(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                     const TextStyle& style);
