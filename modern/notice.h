// A short line across the top of the picture, above the board, for a few seconds: what the player should
// know and could not see otherwise (no sound device, a setting that could not be used). Notices wait their
// turn, each shown once.
#pragma once

#include <cstdint>
#include <string_view>

#include "modern/overlay.h"

namespace modern {

constexpr uint64_t kNoticeShownMs = 6000;
constexpr size_t kMaxNoticeText = 96;  // a longer text is cut, with "..."
constexpr size_t kMaxNotices = 4;      // more waiting at once are dropped

// Queues text (copied); the first waiting notice shows from the next frame on.
void ShowNotice(std::string_view text);
// The notice due at nowMs (its time counted from its first layout), laid out; false when none is due.
bool LayoutNoticeIfDue(Overlay& overlay, uint64_t nowMs);
// The notice's band: in the picture's free strip above the board and the panels.
void LayoutNotice(Overlay& overlay, std::string_view text);
// Forgets every notice (a test's fresh start).
void ClearNotices();

}  // namespace modern
