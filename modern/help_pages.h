// The help: pages over the paused game that explain the board, the captures, the rows, the special discs,
// the pace show, the keys and where the scores are kept, with the game's own sprites. Each page is a layout
// of text and sprites; the captures page moves with the clock.
#pragma once

#include <cstdint>
#include <span>

#include "modern/overlay.h"

namespace modern {

constexpr int32_t kHelpPageCount = 7;

// One line of a page's text at its place.
struct HelpText {
    int16_t x, y;
    int16_t scale;
    Ink ink;
    const char* text;
};

// The fixed text of a page (the page's title first), for the layout and for the tests.
std::span<const HelpText> HelpPageText(int32_t page);

// Where this run keeps its scores and its settings, named on the last page; null: the usual places only.
void UseHelpPlaces(const char* scoresFile, const char* settingsFile);
// The words the last page tells the places in: the Linux directories (the default), Windows' folders beside
// karvun.exe or in %APPDATA%, or the browser's storage.
enum class PlacesWords { Linux, Windows, Browser };
void UseHelpPlacesWords(PlacesWords words);

// The page over the dimmed picture; clockMs moves the captures page's example.
void LayoutHelpPage(Overlay& overlay, int32_t page, uint64_t clockMs);

// The page's panel, inside which everything of a page lies.
constexpr int32_t kHelpLeft = 20;
constexpr int32_t kHelpTop = 14;
constexpr int32_t kHelpWidth = 600;
constexpr int32_t kHelpHeight = 452;

}  // namespace modern
