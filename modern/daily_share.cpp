// The share line, the copy to the clipboard and what the game over of today's game says.
#include "modern/daily_share.h"

#include <cstdio>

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
    char lines[3][96];
    // TRANSLATORS: after today's game: its best score so far, then the days played in a row.
    std::snprintf(lines[0], sizeof lines[0], Tr("BEST %s  STREAK %d"),
                  WithThousands(result.scores.best).c_str(), static_cast<int>(result.scores.streak));
    // The recording's path, its end when it is long: the lines stay right of the board.
    constexpr size_t kPathChars = 40;
    const std::string& path = result.recording;
    std::snprintf(lines[1], sizeof lines[1], "%s%s", path.size() > kPathChars ? "..." : "",
                  // TRANSLATORS: in place of the recording's path when today's game could not be recorded.
                  path.empty() ? Tr("NOT RECORDED")
                               : path.c_str() + (path.size() > kPathChars ? path.size() - kPathChars : 0));
    const Copied copied = CopiedNow() ? g_copied : Copied::No;
    std::snprintf(lines[2], sizeof lines[2], "%s",
                  copied == Copied::Yes      ? Tr("COPIED: PASTE IT ANYWHERE")
                  : copied == Copied::Failed ? Tr("NO CLIPBOARD TO COPY TO")
                                             // TRANSLATORS: C is the key that copies the result's line.
                                             : Tr("C: COPY THE RESULT"));
    constexpr int32_t kRight = 590;
    int32_t y = 97;
    for (const char* line : lines) {
        const std::string_view text(line);
        const int32_t width = CaptionWidth(text, 1);
        AddRect(overlay, kRight - width - 4, y - 2, width + 8, CaptionHeight(text, 1) + 4, Ink::Panel);
        AddCaption(overlay, text, kRight - width, y, 1, line == lines[2] ? Ink::Accent : Ink::Text);
        y += CaptionHeight(text, 1) + 4;
    }
}

void ResetDailyShareForTest() {
    g_copied = Copied::No;
    g_copiedGame = 0;
}

}  // namespace modern
