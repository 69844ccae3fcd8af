// Today's game: armed by D or --daily, set up at the new game, ended by the return to the title.
#include "modern/daily_game.h"

#include <cstdio>

#include "game/game_state.h"
#include "game/random.h"
#include "modern/frame_keys.h"
#include "modern/glyph_font.h"
#include "modern/translation.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

bool g_haveDay = false;
daily::Day g_day{};
bool g_armed = false;
bool g_startAtOnce = false;
bool g_running = false;    // today's game is in play
bool g_justBegun = false;  // the new-game hook set it up in this pass
bool g_shown = false;      // its date is shown: in play, and at its game over
uint32_t g_stateBefore = 0;
int32_t g_lastState = GameState::Title;
bool g_dWasDown = false;

// The sequence goes on as it stood before today's game drew from it.
void EndRunning() {
    if (!g_running) return;
    g_running = false;
    SetRandState(g_stateBefore);
}

}  // namespace

void UseDailyDay(const daily::Day& day) {
    g_day = day;
    g_haveDay = true;
}

void ArmDailyGame(bool startAtOnce) {
    if (!g_haveDay) return;
    g_armed = true;
    g_startAtOnce = startAtOnce;
}

bool DailyGameOffered() {
    return g_haveDay;
}

void ApplyDailyKey(uint8_t state[256]) {
    const bool dDown = (state[DIK_D] & 0x80) != 0;
    const bool fresh = dDown && !g_dWasDown;
    g_dWasDown = dDown;
    if (!g_haveDay || g_lastState != GameState::Title) return;
    if (fresh) ArmDailyGame(true);
    if (g_armed && g_startAtOnce) {
        g_startAtOnce = false;
        state[DIK_SPACE] = 0x80;
    }
}

void AtNewGame(Board& board) {
    EndRunning();  // a new game in the pass that ended today's
    g_shown = false;
    if (!g_armed) return;
    g_armed = false;
    g_startAtOnce = false;
    g_stateBefore = RandState();
    // As the process starts: a zeroed board and counters, then the board's reset, here from the day's state.
    board = Board{};
    ruleCounters = RuleCounters{};
    SetRandState(RandStateAfter(1, daily::DrawsOfDay(g_day)));
    board.Reset();
    g_running = true;
    g_justBegun = true;
    g_shown = true;
}

DailyPass NoteDailyPass(int32_t state) {
    g_lastState = state;
    if (g_justBegun) {
        g_justBegun = false;
        return DailyPass::Started;
    }
    if (!g_running) return DailyPass::None;
    if (state != GameState::Title) return DailyPass::Playing;
    EndRunning();
    return DailyPass::Ended;
}

const daily::Day* ShownDailyDay() {
    return g_shown ? &g_day : nullptr;
}

bool DailyGameOverShown() {
    return g_shown && !g_running && g_lastState == GameState::Title;
}

void LayoutDailyDate(Overlay& overlay) {
    const daily::Day* day = ShownDailyDay();
    if (day == nullptr) return;
    char date[daily::kDayTextSize];
    daily::FormatDay(*day, date);
    // Right-aligned under the score, where the game draws only its grey ground.
    constexpr int32_t kRight = 590;
    constexpr int32_t kTop = 79;
    char text[64];
    // TRANSLATORS: at the title while today's game is chosen; %s is the day, 2026-12-19.
    std::snprintf(text, sizeof text, Tr("TODAY %s"), date);
    const std::string_view shown(text);
    const int32_t width = CaptionWidth(shown, 2);
    AddRect(overlay, kRight - width - 4, kTop - 3, width + 8, CaptionHeight(shown, 2) + 6, Ink::Panel);
    AddCaption(overlay, shown, kRight - width, kTop, 2, Ink::Accent);
    if (!IsReplaying()) return;
    // Watching a recording of it: the keys that work (player text).
    const std::string_view keys = !ReplayFasterOffered()      ? "WATCHING: P PAUSE, ESC LEAVE"
                                  : ReplayFramesPerPace() > 1 ? "WATCHING FASTER: F, P, ESC"
                                                              : "WATCHING: F FASTER, P PAUSE, ESC LEAVE";
    // In the normal font, in the strip under the board (the line is wider than the room beside it).
    constexpr int32_t kKeysLeft = 30;
    constexpr int32_t kKeysTop = 463;
    AddRect(overlay, kKeysLeft - 4, kKeysTop, LabelWidth(keys, 1) + 8, kLabelHeight, Ink::Panel);
    AddLabel(overlay, keys, kKeysLeft, kKeysTop, 1, Ink::Text);
}

void ResetDailyForTest() {
    g_haveDay = false;
    g_day = {};
    g_armed = false;
    g_startAtOnce = false;
    g_running = false;
    g_justBegun = false;
    g_shown = false;
    g_stateBefore = 0;
    g_lastState = GameState::Title;
    g_dWasDown = false;
}

}  // namespace modern
