// The assists over the frame and the more sounds, from what each pass of the loop leaves.
#include "modern/assists.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "draw/atlas_map.h"
#include "game/game_state.h"
#include "modern/daily_game.h"
#include "modern/glyph_font.h"
#include "modern/landing_preview.h"
#include "modern/more_sounds.h"
#include "modern/player_settings.h"
#include "modern/translation.h"
#include "platform/sound.h"

namespace modern {

namespace {

const int32_t* g_state = nullptr;
const Board* g_board = nullptr;
const Ranking* g_ranking = nullptr;
// As the last pass left them: what the next frame draws the falling disc from.
int32_t g_lastState = GameState::Title;
int32_t g_lastColumn = 0;
int32_t g_lastRow = 0;
bool g_gamePlayed = false;  // a game has ended since the last one began
bool g_moreLoaded = false;
int32_t g_lastScore = 0;
GameNumbers g_numbers;

int32_t TurningDiscs(const Board& board) {
    int32_t n = 0;
    for (int32_t i = 0; i < kCells; ++i)
        n += board.kind[i] != CellKind::Empty && board.face[i] != board.target[i] ? 1 : 0;
    return n;
}

// A thin ring around the disc at (x, y), its 32 x 32 cell: one rectangle per run of a row.
void AddRing(Overlay& overlay, int32_t x, int32_t y, Ink ink) {
    constexpr double kOuter = 17.5;
    constexpr double kInner = 15.5;
    for (int32_t dy = -18; dy < 18; ++dy) {
        const double cy = dy + 0.5;
        const double outer = kOuter * kOuter - cy * cy;
        if (outer <= 0) continue;
        const auto half = static_cast<int32_t>(std::lround(std::sqrt(outer)));
        const double inner = kInner * kInner - cy * cy;
        const int32_t hole = inner > 0 ? static_cast<int32_t>(std::lround(std::sqrt(inner))) : 0;
        const int32_t cx = x + 16;
        const int32_t row = y + 16 + dy;
        if (hole == 0) {
            AddRect(overlay, cx - half, row, 2 * half, 1, ink);
            continue;
        }
        AddRect(overlay, cx - half, row, half - hole, 1, ink);
        AddRect(overlay, cx + hole, row, half - hole, 1, ink);
    }
}

void AddCentred(Overlay& overlay, std::string_view text, int32_t centreX, int32_t y, int32_t scale, Ink ink) {
    AddCaption(overlay, text, centreX - CaptionWidth(text, scale) / 2, y, scale, ink);
}

// A number's digits into text, without allocating.
std::string_view Digits(uint32_t value, char (&buffer)[16]) {
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return {p, static_cast<size_t>(end - p)};
}

constexpr int32_t kBoardCentre = 30 + 33 * kColumns / 2;

void AddGameOver(Overlay& overlay, const Ranking& ranking) {
    // The keys the title takes below the score: Space, and D where today's game can be started.
    const bool daily = DailyGameOffered();
    AddRect(overlay, 40, 168, 246, daily ? 154 : 132, Ink::Panel);
    // TRANSLATORS: the assist's caption over the board when a game is over.
    AddCentred(overlay, TrC("assist caption", "GAME OVER"), kBoardCentre, 180, 4, Ink::Accent);
    char digits[16];
    const std::string_view score = Digits(static_cast<uint32_t>(ranking.current), digits);
    // TRANSLATORS: before the game's score in the GAME OVER caption.
    const std::string_view kScore = Tr("Score");
    const int32_t width = CaptionWidth(kScore, 2) + 24 + TextWidth(score, 2);
    AddCaption(overlay, kScore, kBoardCentre - width / 2, 222, 2, Ink::Text);
    AddText(overlay, score, kBoardCentre - width / 2 + CaptionWidth(kScore, 2) + 24, 222, 2, Ink::Text);
    // Everything a player reads here in the normal font, inside the panel.
    constexpr Message kPlaces[4] = {Mark("not in the top three"), Mark("1st place"), Mark("2nd place"),
                                    Mark("3rd place")};
    const int32_t place = PlaceOfScore(ranking);
    AddCentred(overlay, Tr(kPlaces[place]), kBoardCentre, 246, 2, place == 0 ? Ink::Text : Ink::Accent);
    AddCentred(overlay, Tr("Space: a new game"), kBoardCentre, 274, 2, Ink::Faint);
    // TRANSLATORS: under "Space: a new game" in the GAME OVER caption; D is the key of today's game.
    if (daily) AddCentred(overlay, Tr("D: today's game"), kBoardCentre, 296, 2, Ink::Faint);
}

void AddPaceCaption(Overlay& overlay) {
    AddRect(overlay, 40, 150, 246, 126, Ink::Panel);
    // TRANSLATORS: the assist's caption over the board while the pace show runs.
    AddCentred(overlay, TrC("assist caption", "PACE SHOW"), kBoardCentre, 162, 3, Ink::Accent);
    // TRANSLATORS: under PACE SHOW: three short lines, each at most 18 letters or 12 kana.
    std::string_view what = Tr("The mascot's show:\nplain discs turn\ninto hidden ones.");
    for (int32_t y = 192; y <= 228 && !what.empty(); y += 18) {
        const size_t end = what.find('\n');
        AddCentred(overlay, what.substr(0, end), kBoardCentre, y, 2, Ink::Text);
        what = end == std::string_view::npos ? std::string_view() : what.substr(end + 1);
    }
    // TRANSLATORS: the last line of the pace show's caption.
    AddCentred(overlay, Tr("Play goes on soon."), kBoardCentre, 252, 2, Ink::Text);
}

// Over the next-disc panel, which shows the next disc on top: the label, and an arrow at that disc.
void AddNextLabel(Overlay& overlay) {
    // TRANSLATORS: the assist's label over the next-disc panel; a word or two at most.
    const std::string_view label = TrC("assist label", "NEXT");
    const int32_t width = CaptionWidth(label, 2);
    AddRect(overlay, 338 - width / 2 - 3, 9, width + 6, 20, Ink::Panel);
    AddCaption(overlay, label, 338 - width / 2, 12, 2, Ink::Accent);
    AddRect(overlay, 358, 40, 16, 20, Ink::Panel);
    AddText(overlay, std::string_view("\x03", 1), 360, 43, 2, Ink::Accent);
}

void AddPreview(Overlay& overlay, const GameFrame& frame) {
    Board board = *frame.board;  // a copy: the falling disc where the frame drew it
    board.pieceColumn = frame.pieceColumn;
    board.pieceRow = frame.pieceRow;
    const LandingPreview preview = PreviewLanding(board);
    AddRect(overlay, screen::DiscX(preview.column), screen::DiscY(preview.row), 32, 32, Ink::Landing);
    AddFrame(overlay, screen::DiscX(preview.column), screen::DiscY(preview.row), 32, 32, 1, Ink::Ring);
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            if (!preview.turns[static_cast<size_t>(CellIndex(c, r))]) continue;
            AddFrame(overlay, screen::DiscX(c), screen::DiscY(r), 32, 32, 3, Ink::Turns);
        }
    }
}

void LoadMoreSoundsOnce() {
    if (g_moreLoaded) return;
    g_moreLoaded = true;
    LoadMoreSounds(static_cast<int32_t>(std::size(kMoreSoundFiles)), kMoreSoundFiles);
}

}  // namespace

int32_t PlaceOfScore(const Ranking& ranking) {
    // As Save inserts it: at the first entry strictly smaller.
    for (int32_t k = 0; k < 3; ++k)
        if (ranking.best[k] < static_cast<uint32_t>(ranking.current)) return k + 1;
    return 0;
}

int32_t MoreSoundOfPass(int32_t before, int32_t after, int32_t turned) {
    if (before == GameState::Falling && after == GameState::Flipping) {
        if (turned == 0) return kLandingSound;
        return kFirstCaptureSound + (turned < kCaptureSounds ? turned : kCaptureSounds) - 1;
    }
    if (before == GameState::Title && after == GameState::Falling) return kNewGameSound;
    if (before == GameState::Settling && after == GameState::Title) return kGameOverSound;
    return -1;
}

void NoteGamePass(const int32_t& state, const Board& board, const Ranking& ranking) {
    g_state = &state;
    g_board = &board;
    g_ranking = &ranking;
    if (g_lastState == GameState::Settling && state == GameState::Title) g_gamePlayed = true;
    if (state != GameState::Title) g_gamePlayed = false;
    const int32_t turned = TurningDiscs(board);
    CountGameNumbers(g_numbers, g_lastState, state, turned, ranking.current - g_lastScore);
    g_lastScore = ranking.current;
    if (CurrentSettings().moreSounds) {
        LoadMoreSoundsOnce();
        const int32_t sound = MoreSoundOfPass(g_lastState, state, turned);
        if (sound >= 0) PlayMoreSound(sound);
    }
    g_lastState = state;
    g_lastColumn = board.pieceColumn;
    g_lastRow = board.pieceRow;
}

bool CurrentGameFrame(GameFrame& frame) {
    if (g_board == nullptr) return false;
    const int32_t now = *g_state;
    // The disc is drawn in the falling state from where the last pass left it; a pass that lands it ends
    // flipping, and one that starts the pace show draws it no more.
    const bool drawn =
        g_lastState == GameState::Falling && (now == GameState::Falling || now == GameState::Flipping);
    frame = {now,
             g_board,
             g_ranking,
             drawn,
             g_lastColumn,
             g_lastRow,
             g_gamePlayed && now == GameState::Title,
             ruleCounters.landingCounter,
             &g_numbers};
    return true;
}

void LayoutAssists(Overlay& overlay, const GameFrame& frame, const Assists& assists) {
    if (assists.landingPreview && frame.pieceDrawn && frame.state == GameState::Falling)
        AddPreview(overlay, frame);
    if (assists.markedDisc && frame.pieceDrawn)
        AddRing(overlay, screen::DiscX(frame.pieceColumn), screen::DiscY(frame.pieceRow), Ink::Ring);
    if (assists.nextLabel) AddNextLabel(overlay);
    if (assists.gameOverCaption && frame.gameOver) AddGameOver(overlay, *frame.ranking);
    if (assists.paceCaption && frame.state == GameState::Event) AddPaceCaption(overlay);
    // Beside the board, under the ranking: in play the pace, after a game its numbers.
    if (assists.paceReadout && frame.state != GameState::Title)
        AddPaceReadout(overlay, *frame.board, frame.landings, frame.state == GameState::Event);
    if (assists.gameNumbers && frame.gameOver && frame.numbers != nullptr)
        AddGameNumbers(overlay, *frame.numbers);
}

}  // namespace modern
