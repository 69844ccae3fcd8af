// The notices' queue and their band over the top of the picture.
#include "modern/notice.h"

#include <array>
#include <cstring>

namespace modern {

namespace {

constexpr int32_t kScale = 2;
constexpr int32_t kTop = 4;  // the board and the panels begin at row 30
constexpr int32_t kPad = 4;
constexpr int32_t kPictureWidth = 640;

struct Notice {
    std::array<char, kMaxNoticeText + 1> text{};
    size_t length = 0;
};

std::array<Notice, kMaxNotices> g_notices;
size_t g_waiting = 0;
uint64_t g_shownSince = 0;
bool g_showing = false;

}  // namespace

void ShowNotice(std::string_view text) {
    if (g_waiting == kMaxNotices || text.empty()) return;
    Notice& notice = g_notices[g_waiting++];
    notice.length = text.size() < kMaxNoticeText ? text.size() : kMaxNoticeText;
    std::memcpy(notice.text.data(), text.data(), notice.length);
}

bool LayoutNoticeIfDue(Overlay& overlay, uint64_t nowMs) {
    if (g_waiting == 0) return false;
    if (!g_showing) {
        g_showing = true;
        g_shownSince = nowMs;
    }
    if (nowMs - g_shownSince >= kNoticeShownMs) {
        for (size_t i = 1; i < g_waiting; ++i)
            g_notices[i - 1] = g_notices[i];
        --g_waiting;
        g_showing = false;
        return LayoutNoticeIfDue(overlay, nowMs);
    }
    LayoutNotice(overlay, std::string_view(g_notices[0].text.data(), g_notices[0].length));
    return true;
}

void LayoutNotice(Overlay& overlay, std::string_view text) {
    // The longest text the band holds; a longer one ends in "..." where it is cut.
    constexpr auto kFits = static_cast<size_t>((kPictureWidth - 2 * kPad + 1) / ((kGlyphWidth + 1) * kScale));
    char cut[kFits];
    if (text.size() > kFits) {
        std::memcpy(cut, text.data(), kFits - 3);
        std::memcpy(cut + kFits - 3, "...", 3);
        text = std::string_view(cut, kFits);
    }
    const int32_t width = TextWidth(text, kScale) + 2 * kPad;
    const int32_t left = (kPictureWidth - width) / 2;
    AddRect(overlay, left, kTop - 2, width, kGlyphHeight * kScale + 2 * kPad - 4, Ink::Panel);
    AddText(overlay, text, left + kPad, kTop, kScale, Ink::Text);
}

void ClearNotices() {
    g_waiting = 0;
    g_showing = false;
}

}  // namespace modern
