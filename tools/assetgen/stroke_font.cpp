// The stroke font's glyphs and their drawing.
#include "tools/assetgen/stroke_font.h"

#include <cmath>

#include "tools/assetgen/shapes.h"

namespace {

// Polylines separated by '|', corners as two grid digits "xy" (x 0..4 left to right, y 0..6 top down).
const char* GlyphStrokes(char c) {
    // Each pair of digits is one corner, so "02 20 26" runs from (0,2) to (2,0) to (2,6). A corner
    // given twice, as "26 26" in '?' and '!', makes a dot. Characters without a case, the small
    // letters and the space among them, give an empty string and so draw nothing.
    switch (c) {
        case '0':
            return "10 30 41 45 36 16 05 01 10|14 32";
        case '1':
            return "02 20 26|06 46";
        case '2':
            return "01 10 30 41 42 06 46";
        case '3':
            return "01 10 30 41 42 33 13|33 44 45 36 16 05";
        case '4':
            return "30 04 44|30 36";
        case '5':
            return "40 00 03 33 44 45 36 16 05";
        case '6':
            return "41 30 10 01 05 16 36 45 44 33 13 04";
        case '7':
            return "00 40 41 16";
        case '8':
            return "10 30 41 42 33 13 02 01 10|13 04 05 16 36 45 44 33";
        case '9':
            return "43 13 02 01 10 30 41 45 36 16 05";
        case 'A':
            return "06 01 10 30 41 46|03 43";
        case 'B':
            return "00 30 41 42 33 03|33 44 45 36 06 00";
        case 'C':
            return "41 30 10 01 05 16 36 45";
        case 'D':
            return "00 30 41 45 36 06 00";
        case 'E':
            return "40 00 06 46|03 33";
        case 'F':
            return "40 00 06|03 33";
        case 'G':
            return "41 30 10 01 05 16 36 45 43 23";
        case 'H':
            return "00 06|40 46|03 43";
        case 'I':
            return "10 30|20 26|16 36";
        case 'J':
            return "10 40|30 35 26 16 05";
        case 'K':
            return "00 06|40 04|13 46";
        case 'L':
            return "00 06 46";
        case 'M':
            return "06 00 23 40 46";
        case 'N':
            return "06 00 46 40";
        case 'O':
            return "10 30 41 45 36 16 05 01 10";
        case 'P':
            return "06 00 30 41 42 33 03";
        case 'Q':
            return "10 30 41 45 36 16 05 01 10|34 46";
        case 'R':
            return "06 00 30 41 42 33 03|23 46";
        case 'S':
            return "41 30 10 01 02 13 33 44 45 36 16 05";
        case 'T':
            return "00 40|20 26";
        case 'U':
            return "00 05 16 36 45 40";
        case 'V':
            return "00 02 26 42 40";
        case 'W':
            return "00 06 23 46 40";
        case 'X':
            return "00 01 45 46|40 41 05 06";
        case 'Y':
            return "00 01 23 41 40|23 26";
        case 'Z':
            return "00 40 41 05 06 46";
        case '?':
            return "01 10 30 41 42 23 24|26 26";
        case '!':
            return "20 24|26 26";
        case '-':
            return "03 43";
        default:
            return "";
    }
}

// The smallest distance from (x, y) to a glyph drawn in the ink box 0..w, 0..h.
double GlyphDistance(char c, const TextStyle& s, double x, double y) {
    // The grid corners lie on the centre line of a stroke, so they are inset by half its thickness
    // and the ink just fills the box. With glyphWidth 10 and stroke 2, stepX is 2 and the columns
    // lie at 1, 3, 5, 7 and 9, which makes the ink span 0 to 10.
    const double half = s.stroke / 2;
    const double stepX = (s.glyphWidth - s.stroke) / 4;
    const double stepY = (s.glyphHeight - s.stroke) / 6;
    // A glyph without strokes returns this large value, which TextColourAt can never take for ink
    // or outline.
    double best = 1e9;
    bool havePrevious = false;
    Point previous{0, 0};
    const char* p = GlyphStrokes(c);
    // Every corner in the table must have both of its digits: the reader moves on by two
    // characters and would otherwise step over the terminator.
    while (*p != '\0') {
        if (*p == '|') {
            havePrevious = false;
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        const Point corner{half + (p[0] - '0') * stepX, half + (p[1] - '0') * stepY};
        p += 2;
        // The first corner of a polyline is measured as a segment from itself to itself, so
        // SegmentDistance must cope with zero length. Clearing havePrevious at '|' keeps the end
        // of one polyline from being joined to the start of the next.
        best = std::fmin(best, SegmentDistance(x, y, havePrevious ? previous : corner, corner));
        previous = corner;
        havePrevious = true;
    }
    return best;
}

// The gap is not part of the advance; TextWidth and TextColourAt each add it, and both must do so
// alike or centred text would drift.
double Advance(char c, const TextStyle& s) {
    return c == ' ' ? s.spaceWidth : s.glyphWidth;
}

}  // namespace

double TextWidth(std::string_view text, const TextStyle& style) {
    double width = 0;
    // The gap is counted before every character but the first: three glyphs of width 10 with a gap
    // of 2 give 34. Empty text gives 0.
    for (size_t i = 0; i < text.size(); ++i)
        width += Advance(text[i], style) + (i > 0 ? style.gap : 0);
    return width;
}

std::optional<Rgb> TextColourAt(std::string_view text, const TextStyle& style, double x, double y) {
    constexpr double kEdge = 1e-6;  // a sample exactly on the stroke's edge counts as ink
    const double half = style.stroke / 2;
    // The farthest distance from a centre line that still gets a colour: with stroke 2 and an
    // outline of 1 it is 2, the ink up to 1 and the outline from there to 2.
    const double reach = half + (style.outline ? style.outlineWidth : 0);
    double left = 0;
    double best = 1e9;
    for (char c : text) {
        // Only glyphs whose box, widened by reach, holds x can colour the sample. Where two
        // widened boxes overlap both are measured, and the nearer stroke counts.
        if (x >= left - reach && x <= left + Advance(c, style) + reach) {
            best = std::fmin(best, GlyphDistance(c, style, x - left, y));
        }
        left += Advance(c, style) + style.gap;
    }
    // The ink is tested first and against the nearest stroke of the whole text, so the outline of
    // one glyph never covers the ink of its neighbour.
    if (best <= half + kEdge) return style.ink;
    if (style.outline && best <= reach + kEdge) return style.outline;
    return std::nullopt;
}

void DrawTextCentred(Raster& raster, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                     const TextStyle& style) {
    // Whole pixels, so that a stroke of even thickness on an even grid step lands on whole pixels.
    const double x = std::round((w - TextWidth(text, style)) / 2);
    // Text larger than the box gives a negative offset and is cut about equally at both ends. The
    // outline is not part of the measured size, so it needs its own room in the margin.
    const double y = std::round((h - style.glyphHeight) / 2);
    PaintHard(raster, left, top, w, h,
              [&](double px, double py) { return TextColourAt(text, style, px - x, py - y); });
}
