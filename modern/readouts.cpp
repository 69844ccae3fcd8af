// The readouts beside the board.
#include "modern/readouts.h"

#include <string_view>

#include "game/game_state.h"
#include "modern/glyph_font.h"
#include "modern/translation.h"

namespace modern {

namespace {

constexpr int32_t kRowBonus = 400;
constexpr int32_t kShowPaces[] = {60, 110};
constexpr int32_t kRowEvery = 8;
constexpr int32_t kLowRow = 10;  // a column whose cell in this row is empty runs low

// The free place under the ranking panel, between the mascot and the game's name.
constexpr int32_t kLeft = 414;
constexpr int32_t kTop = 355;
constexpr int32_t kWidth = 206;
constexpr int32_t kLine = 16;
constexpr int32_t kScale = 2;

bool IsShowPace(int32_t pace) {
    return pace == kShowPaces[0] || pace == kShowPaces[1];
}

// A number's digits into text, without allocating.
std::string_view Digits(int32_t value, char (&buffer)[16]) {
    auto left = static_cast<uint32_t>(value < 0 ? 0 : value);
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left != 0);
    return {p, static_cast<size_t>(end - p)};
}

// "LABEL" in the faint ink, its number after it in the accent.
void AddLine(Overlay& overlay, int32_t line, std::string_view label, int32_t value) {
    char buffer[16];
    const int32_t y = kTop + 3 + line * kLine;
    AddCaption(overlay, label, kLeft + 8, y, kScale, Ink::Faint);
    const std::string_view digits = Digits(value, buffer);
    AddText(overlay, digits, kLeft + kWidth - 8 - TextWidth(digits, kScale), y, kScale, Ink::Accent);
}

void AddPanel(Overlay& overlay, int32_t lines) {
    AddRect(overlay, kLeft, kTop, kWidth, lines * kLine + 4, Ink::Panel);
}

}  // namespace

void CountGameNumbers(GameNumbers& numbers, int32_t before, int32_t after, int32_t turned, int32_t gained) {
    if (before == GameState::Title && after != GameState::Title) numbers = GameNumbers{};
    if (after == GameState::Flipping && before != GameState::Flipping) {
        ++numbers.landings;
        numbers.captured += turned;
        numbers.longest = turned > numbers.longest ? turned : numbers.longest;
    }
    // In the settling only a cleared row scores.
    if (before == GameState::Settling && gained > 0) numbers.rows += RowsOfBonus(gained);
}

int32_t RowsOfBonus(int32_t gained) {
    int32_t rows = 0;
    for (int32_t sum = 0; sum < gained; sum += kRowBonus * rows)
        ++rows;
    return rows;
}

int32_t LandingsUntilPaceShow(int32_t pace, int32_t landingsSoFar) {
    if (IsShowPace(pace)) return 0;
    // The pace's growth at each settled landing: by one on even landings below 100, on multiples of five
    // from there; it reaches the next show's level within 110 landings.
    int32_t n = landingsSoFar;
    for (int32_t k = 1; k <= 256; ++k) {
        ++n;
        if (pace < 100 ? n % 2 == 0 : n % 5 == 0) ++pace;
        if (IsShowPace(pace)) return k;
    }
    return 0;
}

int32_t LandingsUntilRisingRow(const Board& board, int32_t landingsSoFar) {
    for (int32_t c = 0; c < kColumns; ++c)
        if (board.kind[CellIndex(c, kLowRow)] == CellKind::Empty) return 1;
    const int32_t rest = kRowEvery - landingsSoFar % kRowEvery;
    return rest;
}

void AddPaceReadout(Overlay& overlay, const Board& board, int32_t landingsSoFar, bool showing) {
    AddPanel(overlay, 3);
    // TRANSLATORS: the readouts beside the board, short (about ten letters), each before a number: the
    // pace, the landings until the pace show, the landings until a new row rises.
    AddLine(overlay, 0, TrC("readout", "PACE"), board.pace);
    if (showing) {
        // TRANSLATORS: in place of "SHOW IN" while the pace show runs.
        AddCaption(overlay, TrC("readout", "SHOW NOW"), kLeft + 8, kTop + 3 + kLine, kScale, Ink::Accent);
    } else {
        AddLine(overlay, 1, TrC("readout", "SHOW IN"), LandingsUntilPaceShow(board.pace, landingsSoFar));
    }
    AddLine(overlay, 2, TrC("readout", "NEW ROW IN"), LandingsUntilRisingRow(board, landingsSoFar));
}

void AddGameNumbers(Overlay& overlay, const GameNumbers& numbers) {
    AddPanel(overlay, 4);
    // TRANSLATORS: the game's numbers beside the board after a game, short, each before a number: its
    // landings, the discs its captures turned, the rows it cleared, the most discs one landing turned.
    AddLine(overlay, 0, TrC("readout", "LANDINGS"), numbers.landings);
    AddLine(overlay, 1, TrC("readout", "TURNED"), numbers.captured);
    AddLine(overlay, 2, TrC("readout", "ROWS"), numbers.rows);
    AddLine(overlay, 3, TrC("readout", "MOST AT ONCE"), numbers.longest);
}

}  // namespace modern
