// The help: pages over the paused game that explain the board, the captures, the rows, the special discs,
// the pace show, the keys and where the scores are kept, with the game's own sprites. Each page is a layout
// of text and sprites; the captures page moves with the clock.
#pragma once

#include <cstdint>
#include <span>

#include "modern/overlay.h"
#include "modern/translation.h"

namespace modern {

constexpr int32_t kHelpPageCount = 7;

// One paragraph of a page's text at its place, its lines broken to fit its width in the language shown.
struct HelpText {
    int16_t x, y;
    int16_t width;  // the lines end before x + width; 0: at the panel's right margin
    int16_t scale;  // 1 for the text, 2 for the page's title
    Ink ink;
    Message text;
    Message lead{};  // a word in the accent that starts the first line (a special disc's name); none: null
};

// How much room a paragraph takes in the language shown: its lines, the width of the widest from x, and
// its height from y.
struct HelpExtent {
    int32_t lines = 0;
    int32_t width = 0;
    int32_t height = 0;
};
HelpExtent MeasureHelpText(const HelpText& text);

// The fixed text of a page (the page's title first), for the layout and for the tests.
std::span<const HelpText> HelpPageText(int32_t page);

// Where this run keeps its scores and its settings, named on the last page; null: the usual places only. A
// place told in words (marked with TrNoop) is shown in the language of the moment.
void UseHelpPlaces(const char* scoresFile, const char* settingsFile);
// The words the last page tells the places in: the Linux directories (the default), Windows' folders beside
// karvun.exe or in %APPDATA%, or the browser's storage.
enum class PlacesWords { Linux, Windows, Browser };
void UseHelpPlacesWords(PlacesWords words);

// An example board of a rules page, as the page draws it before the landing: its rows top to bottom, one
// letter a cell ('.' none, 'L' light, 'D' dark, 'S' a stone showing light, 's' one showing dark); the disc
// that lands (colour 0 light, 1 dark) and the cell it lands in; and what the page says comes of it: the cells
// once the board rests, the discs turned and the points, as the page's caption gives them.
struct HelpExample {
    int32_t page;
    int32_t x, y;  // where the page draws its top-left cell
    int32_t rowCount;
    const char* before[3];
    int32_t landingColumn, landingRow;
    int32_t colour;
    const char* after[3];
    int32_t turned;
    int32_t points;
    const char* caption;  // the page's words on it, naming the points
};
std::span<const HelpExample> HelpExamples();

// The page over the dimmed picture; clockMs moves the captures page's example.
void LayoutHelpPage(Overlay& overlay, int32_t page, uint64_t clockMs);

// The page's panel, inside which everything of a page lies.
constexpr int32_t kHelpLeft = 20;
constexpr int32_t kHelpTop = 14;
constexpr int32_t kHelpWidth = 600;
constexpr int32_t kHelpHeight = 452;

}  // namespace modern
