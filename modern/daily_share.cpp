// The share line, the copy to the clipboard and what the game over of today's game says.
#include "modern/daily_share.h"

#include <cstdio>
#include <string_view>

#include "modern/daily_game.h"
#include "modern/glyph_font.h"
#include "modern/translation.h"
#include "platform/dik_codes.h"
#include "platform/players.h"

namespace modern {

namespace {

enum class Copied : uint8_t { No, Yes, Failed };
Copied g_copied = Copied::No;
int32_t g_copiedGame = 0;  // the game the copy was of (DailyResult::game)

std::string WithThousands(int32_t value) {
    std::string digits = std::to_string(value < 0 ? 0 : value);
    for (int64_t at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return digits;
}

// The copy belongs to the game over now shown, not to an earlier one.
bool CopiedNow() {
    return g_copiedGame == LastDailyResult().game;
}

// Where the recording was kept, under the board and across the picture: a path too long for the strip keeps
// its end (the day's file and the folders nearest it) behind "…".
void AddDailyRecordingLine(Overlay& overlay, const std::string& path) {
    constexpr int32_t kLeft = 30;
    constexpr int32_t kTop = 463;  // the board's frame ends above it, the picture's edge below
    constexpr int32_t kRoom = 580;
    char text[512];
    if (path.empty()) {
        // TRANSLATORS: under the board when today's game could not be recorded.
        std::snprintf(text, sizeof text, "%s", Tr("NOT RECORDED"));
    } else {
        // TRANSLATORS: under the board after today's game; %s is where its recording was kept.
        const char* format = Tr("Recorded in %s");
        std::string_view tail = path;
        std::snprintf(text, sizeof text, format, path.c_str());
        while (LabelWidth(text, 1) > kRoom && !tail.empty()) {
            size_t next = 0;
            NextCodePoint(tail, next);
            tail.remove_prefix(next);
            char cut[sizeof text];
            std::snprintf(cut, sizeof cut, "…%.*s", static_cast<int>(tail.size()), tail.data());
            std::snprintf(text, sizeof text, format, cut);
        }
    }
    const int32_t width = LabelWidth(text, 1);
    AddRect(overlay, kLeft - 4, kTop, width + 8, kLabelHeight, Ink::Panel);
    AddLabel(overlay, text, kLeft, kTop, 1, Ink::Text);
}

}  // namespace

std::string ShareLine(const DailyResult& result) {
    return "Karvun " + daily::DayText(result.day) + ": " + WithThousands(result.score) + " pt, " +
           std::to_string(result.landings) + (result.landings == 1 ? " disc" : " discs");
}

bool OnDailyShareKey(uint8_t code) {
    if (code != DIK_C || !DailyGameOverShown() || !LastDailyResult().ended) return false;
    g_copied = backend::SetClipboardText(ShareLine(LastDailyResult()).c_str()) ? Copied::Yes : Copied::Failed;
    g_copiedGame = LastDailyResult().game;
    return true;
}

void LayoutDailyGameOver(Overlay& overlay) {
    if (!DailyGameOverShown() || !LastDailyResult().ended) return;
    const DailyResult& result = LastDailyResult();
    // In the normal font, each on a panel: the best and the streak, then the key, between the date and the
    // ranking panel; the recording's place in the strip under the board.
    constexpr int32_t kRight = 590;
    constexpr int32_t kFirstLine = 97;
    char best[96];
    // TRANSLATORS: after today's game: its best score so far, then the days played in a row.
    std::snprintf(best, sizeof best, Tr("BEST %s  STREAK %d"), WithThousands(result.scores.best).c_str(),
                  static_cast<int>(result.scores.streak));
    const Copied copied = CopiedNow() ? g_copied : Copied::No;
    const char* key = copied == Copied::Yes      ? Tr("COPIED: PASTE IT ANYWHERE")
                      : copied == Copied::Failed ? Tr("NO CLIPBOARD TO COPY TO")
                                                 // TRANSLATORS: C is the key that copies the result's line.
                                                 : Tr("C: COPY THE RESULT");
    int32_t y = kFirstLine;
    for (const std::string_view line : {std::string_view(best), std::string_view(key)}) {
        const int32_t width = LabelWidth(line, 1);
        AddRect(overlay, kRight - width - 4, y, width + 8, kLabelHeight, Ink::Panel);
        AddLabel(overlay, line, kRight - width, y, 1, line.data() == key ? Ink::Accent : Ink::Text);
        y += kLabelHeight;
    }
    AddDailyRecordingLine(overlay, result.recording);
}

void ResetDailyShareForTest() {
    g_copied = Copied::No;
    g_copiedGame = 0;
}

}  // namespace modern
