// The players' font: the atlas's glyphs found by halves, and drawn as rectangles, each run of lit pixels of a
// row joined with the same run in the rows below it.
#include "modern/glyph_font.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace modern {

// Decodes UTF-8 text, finds each character's bitmap in one read-only byte table and draws it as
// rectangles on an Overlay. Measuring, drawing and wrapping all step through NextCodePoint and
// FindGlyph, so a character takes the same width in each. WrapText only cuts the text into views
// and draws nothing. The caption functions choose between the small font and this one for the
// whole text. No state changes between calls, so they can come in any order.
extern const unsigned char kPlayersGlyphs[];
extern const size_t kPlayersGlyphs_size;

namespace {

// Copied byte by byte because the table is a plain char array with no promise of alignment for a
// uint32_t.
uint32_t Word(size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, kPlayersGlyphs + at, 4);
    return value;  // every platform the game runs on is little-endian, as the atlas
}

// A table that is too short or starts with another mark counts as empty: every lookup then misses
// and labels are drawn as boxes.
int32_t Count() {
    if (kPlayersGlyphs_size < 8 || std::memcmp(kPlayersGlyphs, "KVG1", 4) != 0) return 0;
    return static_cast<int32_t>(Word(4));
}

// The advance of a character without a glyph. LabelWidth, AddLabel and Advance must all use it, or
// measured and drawn text drift apart.
constexpr int32_t kMissingWidth = 8;

// The code point the font draws for a character of the 5 x 7 font's arrows.
char32_t Arrow(char32_t code) {
    switch (code) {
        case static_cast<unsigned char>(kArrowUp):
            return U'\u2191';
        case static_cast<unsigned char>(kArrowDown):
            return U'\u2193';
        case static_cast<unsigned char>(kArrowLeft):
            return U'\u2190';
        case static_cast<unsigned char>(kArrowRight):
            return U'\u2192';
        default:
            return code;
    }
}

}  // namespace

// at must be inside the text. It moves on by at least one byte whatever the input, which is what
// ends the callers' loops. Bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead >> 5) == 6) {
        length = 2;
        code = lead & 0x1fu;
    } else if ((lead >> 4) == 14) {
        length = 3;
        code = lead & 0x0fu;
    } else if ((lead >> 3) == 30) {
        length = 4;
        code = lead & 0x07u;
    }
    // A byte that cannot lead, or a sequence running past the end, costs one byte only; the rest
    // is decoded afresh.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 2) {
            // Stops on the offending byte without consuming it: E2 41 gives U+FFFD, then 'A'.
            at += k;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3fu);
    }
    at += length;
    return Arrow(code);
}

// Halves the range [low, high), so the entries must be in ascending order of code point. A miss
// returns width 0 and null rows; callers test the width before touching the rows.
FontGlyph FindGlyph(char32_t code) {
    int32_t low = 0;
    int32_t high = Count();
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        // Entries are 8 bytes each after an 8-byte header: entry 3 starts at byte 32, its bitmap
        // offset at byte 36. The first word's top bit marks a glyph 16 pixels wide, so it is
        // masked off before comparing.
        const uint32_t entry = Word(8 + 8 * static_cast<size_t>(mid));
        const char32_t found = entry & 0x7fffffffu;
        if (found == code) {
            const uint32_t offset = Word(8 + 8 * static_cast<size_t>(mid) + 4);
            return {(entry >> 31) != 0 ? 16 : 8, kPlayersGlyphs + offset};
        }
        if (found < code) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return {0, nullptr};
}

bool HasEveryGlyph(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (FindGlyph(NextCodePoint(text, at)).width == 0) return false;
    }
    return true;
}

int32_t LabelWidth(std::string_view text, int32_t scale) {
    int32_t width = 0;
    for (size_t at = 0; at < text.size();) {
        const FontGlyph glyph = FindGlyph(NextCodePoint(text, at));
        width += glyph.width == 0 ? kMissingWidth : glyph.width;
    }
    return width * scale;
}

void AddLabel(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink) {
    int32_t left = x;
    for (size_t at = 0; at < text.size();) {
        const FontGlyph glyph = FindGlyph(NextCodePoint(text, at));
        if (glyph.width == 0) {
            // At scale 1 the box is 6 by 12, one pixel in from each side of its 8-pixel advance,
            // so neighbouring boxes do not touch.
            AddFrame(overlay, left + scale, y + 2 * scale, (kMissingWidth - 2) * scale, 12 * scale, scale,
                     ink);
            left += kMissingWidth * scale;
            continue;
        }
        const int32_t bytes = glyph.width / 8;
        // Packs the row with its leftmost pixel in the highest used bit, which is why column c is
        // tested with 1 << (width - 1 - c).
        const auto row = [&](int32_t r) {
            uint32_t bits = 0;
            for (int32_t b = 0; b < bytes; ++b)
                bits = (bits << 8) | glyph.rows[r * bytes + b];
            return bits;
        };
        // A run is drawn once, from its first row down through every row below that has exactly that run.
        uint32_t done[kLabelHeight] = {};
        for (int32_t r = 0; r < kLabelHeight; ++r) {
            const uint32_t bits = row(r);
            int32_t column = 0;
            while (column < glyph.width) {
                const uint32_t bit = 1u << (glyph.width - 1 - column);
                if ((bits & bit) == 0 || (done[r] & bit) != 0) {
                    ++column;
                    continue;
                }
                const int32_t start = column;
                uint32_t run = 0;
                while (column < glyph.width && (bits & (1u << (glyph.width - 1 - column))) != 0) {
                    run |= 1u << (glyph.width - 1 - column);
                    ++column;
                }
                // The run with the pixel on either side of it, which must be dark for the run to be the same.
                const uint32_t edges = ((run << 1) | (run >> 1)) & ~run & ((1u << glyph.width) - 1);
                // With width 8 and columns 2 to 4 lit, run is 0x38 and edges 0x44: a row below of
                // 0x39 extends the rectangle, while 0x78 ends it because the run is longer there.
                int32_t bottom = r + 1;
                while (bottom < kLabelHeight && (row(bottom) & (run | edges)) == run &&
                       (done[bottom] & run) == 0) {
                    done[bottom] |= run;
                    ++bottom;
                }
                AddRect(overlay, left + start * scale, y + r * scale, (column - start) * scale,
                        (bottom - r) * scale, ink);
            }
        }
        left += glyph.width * scale;
    }
}

namespace {

// Beside these characters a line may break without a space.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6);
}

// Characters a Japanese line may not start with, and those it may not end with.
bool NoLineStart(char32_t c) {
    constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥!),.:;?]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    constexpr std::u32string_view kOpening = U"（「『【〔〈《“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

int32_t Advance(char32_t c) {
    const FontGlyph glyph = FindGlyph(c);
    return glyph.width == 0 ? kMissingWidth : glyph.width;
}

// Goes byte by byte, not by code point. A single byte other than a space that lacks a small glyph
// sends the whole text to the label font, so a caption never mixes the two.
bool InSmallFont(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && Glyph(c) == nullptr) return false;
    }
    return true;
}

// Adding half of kLabelHeight before dividing rounds to the nearest whole scale; the floor of 1
// keeps small captions from vanishing.
int32_t LabelScaleFor(int32_t scale) {
    return std::max(1, (kGlyphHeight * scale + kLabelHeight / 2) / kLabelHeight);
}

}  // namespace

// Returns how many lines the text needs, even when lines has room for fewer; the surplus is
// counted but not stored, so compare the result with lines.size(). The views point into text,
// which must outlive them.
int32_t WrapText(std::string_view text, int32_t width, int32_t scale, std::span<std::string_view> lines) {
    int32_t count = 0;
    const auto emit = [&](size_t from, size_t to) {
        if (static_cast<size_t>(count) < lines.size())
            lines[static_cast<size_t>(count)] = text.substr(from, to - from);
        ++count;
    };
    size_t start = 0;  // the line's first byte
    while (start <= text.size()) {
        // The line's spaces at its start are left out, but not its explicit breaks.
        while (start < text.size() && text[start] == ' ')
            ++start;
        if (start == text.size()) {
            // Empty or all-space text still gives one empty line. After an earlier line, trailing
            // spaces or a final line break add none.
            if (count == 0) emit(start, start);
            break;
        }
        int32_t used = 0;
        size_t at = start;
        size_t breakEnd = std::string_view::npos;  // where the line may end, and where the next then starts
        size_t breakNext = 0;
        char32_t previous = 0;
        size_t end = text.size();
        // One past the size means no line follows; a break that falls exactly at the end leaves
        // next equal to the size and is settled by the check at the top of the loop.
        size_t next = text.size() + 1;
        while (at < text.size()) {
            const size_t here = at;
            const char32_t c = NextCodePoint(text, at);
            if (c == U'\n') {
                end = here;
                next = at;
                break;
            }
            if (c == U' ') {
                // A space is not tested against width, since it is dropped if the line ends there.
                breakEnd = here;
                breakNext = at;
                used += Advance(c) * scale;
                previous = c;
                continue;
            }
            if (here > start && previous != U' ' && (IsWide(c) || IsWide(previous)) && !NoLineStart(c) &&
                !NoLineEnd(previous)) {
                breakEnd = here;
                breakNext = here;
            }
            used += Advance(c) * scale;
            // The first character is accepted however wide it is; otherwise a width narrower than
            // one glyph would give empty lines without end.
            if (used > width && here > start) {
                // With every advance 8 at scale 1 and width 40, "abc def" reaches 48 at 'e'; the
                // line goes back to the space and ends as "abc", and the next starts at 'd'.
                if (breakEnd != std::string_view::npos && breakEnd > start) {
                    end = breakEnd;
                    next = breakNext;
                } else {
                    end = here;  // no place to break: the word is cut
                    next = here;
                }
                break;
            }
            previous = c;
        }
        // Spaces before the break are not part of the line.
        while (end > start && text[end - 1] == ' ')
            --end;
        emit(start, end);
        if (next > text.size()) break;
        start = next;
    }
    return count;
}

// The width, height and drawing functions for captions must make the same font choice, or a layout
// measured with one is drawn with the other.
int32_t CaptionWidth(std::string_view text, int32_t scale) {
    return InSmallFont(text) ? TextWidth(text, scale) : LabelWidth(text, LabelScaleFor(scale));
}

int32_t CaptionHeight(std::string_view text, int32_t scale) {
    return InSmallFont(text) ? kGlyphHeight * scale : kLabelHeight * LabelScaleFor(scale);
}

void AddCaption(Overlay& overlay, std::string_view text, int32_t x, int32_t y, int32_t scale, Ink ink) {
    if (InSmallFont(text)) {
        AddText(overlay, text, x, y, scale, ink);
        return;
    }
    const int32_t labelScale = LabelScaleFor(scale);
    // Centres the label on the height the small font would have had, so y means the same for both
    // fonts; a taller label starts above y.
    AddLabel(overlay, text, x, y + (kGlyphHeight * scale - kLabelHeight * labelScale) / 2, labelScale, ink);
}

int32_t GlyphCount() {
    return Count();
}

}  // namespace modern
