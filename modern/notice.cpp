// The notices' queue and their band over the top of the picture.
#include "modern/notice.h"

#include <array>
#include <cstring>

#include "modern/glyph_font.h"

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
    // Cut at a character's start, never inside one.
    while (notice.length > 0 && notice.length < text.size() &&
           (static_cast<unsigned char>(text[notice.length]) & 0xc0) == 0x80)
        --notice.length;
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
    // The widest text the band holds; a wider one ends in "..." where it is cut, at a character's start.
    constexpr int32_t kRoom = kPictureWidth - 2 * kPad;
    char cut[kMaxNoticeText + 3];
    if (CaptionWidth(text, kScale) > kRoom) {
        size_t end = text.size() < kMaxNoticeText ? text.size() : kMaxNoticeText;
        std::string_view shortened;
        do {
            do {
                --end;
            } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80);
            std::memcpy(cut, text.data(), end);
            std::memcpy(cut + end, "...", 3);
            shortened = std::string_view(cut, end + 3);
        } while (end > 0 && CaptionWidth(shortened, kScale) > kRoom);
        text = shortened;
    }
    const int32_t width = CaptionWidth(text, kScale) + 2 * kPad;
    const int32_t left = (kPictureWidth - width) / 2;
    AddRect(overlay, left, kTop - 2, width, CaptionHeight(text, kScale) + 2 * kPad - 4, Ink::Panel);
    AddCaption(overlay, text, left + kPad, kTop, kScale, Ink::Text);
}

void ClearNotices() {
    g_waiting = 0;
    g_showing = false;
}

}  // namespace modern
