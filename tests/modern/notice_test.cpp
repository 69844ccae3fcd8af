// The notice line: one notice at a time for its few seconds, counted from its first showing, in the band
// above the board, a long text cut to fit with "...".
#include <gtest/gtest.h>

#include <string>

#include "modern/notice.h"
#include "modern/overlay.h"

namespace {

using modern::Overlay;

// The lowest row and the widest extent the overlay paints.
struct Extent {
    int32_t left = 640, right = 0, bottom = 0;
};
Extent ExtentOf(const Overlay& overlay) {
    Extent e;
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        e.left = std::min<int32_t>(e.left, r.x);
        e.right = std::max<int32_t>(e.right, r.x + r.w);
        e.bottom = std::max<int32_t>(e.bottom, r.y + r.h);
    }
    return e;
}

// The overlay of text laid out alone, to compare a notice's with.
size_t TextRects(const std::string& text) {
    static Overlay overlay;
    overlay.count = 0;
    modern::AddText(overlay, text, 0, 0, 2, modern::Ink::Text);
    return overlay.count;
}

size_t NoticeTextRects(const Overlay& overlay) {
    size_t n = 0;
    for (size_t i = 0; i < overlay.count; ++i)
        n += overlay.rects[i].ink == modern::Ink::Text ? 1 : 0;
    return n;
}

TEST(Notice, EachShowsForItsTimeFromItsFirstShowingThenTheNext) {
    modern::ClearNotices();
    static Overlay overlay;
    EXPECT_FALSE(modern::LayoutNoticeIfDue(overlay, 0));
    modern::ShowNotice("first");
    modern::ShowNotice("second one");
    overlay.count = 0;
    // First shown at 1000: its time runs from there, however late the first frame came.
    ASSERT_TRUE(modern::LayoutNoticeIfDue(overlay, 1000));
    EXPECT_EQ(NoticeTextRects(overlay), TextRects("first"));
    overlay.count = 0;
    ASSERT_TRUE(modern::LayoutNoticeIfDue(overlay, 1000 + modern::kNoticeShownMs - 1));
    EXPECT_EQ(NoticeTextRects(overlay), TextRects("first"));
    overlay.count = 0;
    ASSERT_TRUE(modern::LayoutNoticeIfDue(overlay, 1000 + modern::kNoticeShownMs));
    EXPECT_EQ(NoticeTextRects(overlay), TextRects("second one"));
    overlay.count = 0;
    EXPECT_FALSE(modern::LayoutNoticeIfDue(overlay, 1000 + 2 * modern::kNoticeShownMs));
    EXPECT_EQ(overlay.count, 0u);
    EXPECT_FALSE(modern::LayoutNoticeIfDue(overlay, 1000 + 5 * modern::kNoticeShownMs));
}

TEST(Notice, StaysAboveTheBoardAndALongTextIsCutToFit) {
    static Overlay overlay;
    const std::string longText(modern::kMaxNoticeText, 'W');
    for (const std::string& text : {std::string("No sound device"), longText}) {
        SCOPED_TRACE(text.size());
        overlay.count = 0;
        modern::LayoutNotice(overlay, text);
        const Extent e = ExtentOf(overlay);
        EXPECT_LE(e.bottom, 30) << "over the board, which begins at row 30";
        EXPECT_GE(e.left, 0);
        EXPECT_LE(e.right, 640);
        EXPECT_EQ(640 - e.right, e.left) << "centred";
    }
    overlay.count = 0;
    modern::LayoutNotice(overlay, longText);
    const size_t fits = (640 - 8 + 1) / 12;
    EXPECT_EQ(NoticeTextRects(overlay), TextRects(std::string(fits - 3, 'W') + "..."));
}

TEST(Notice, TooManyWaitingAreDroppedNotOverflowed) {
    modern::ClearNotices();
    for (size_t i = 0; i < modern::kMaxNotices + 3; ++i)
        modern::ShowNotice("notice " + std::to_string(i));
    static Overlay overlay;
    uint64_t now = 0;
    size_t shown = 0;
    while (modern::LayoutNoticeIfDue(overlay, now)) {
        ++shown;
        now += modern::kNoticeShownMs;
    }
    EXPECT_EQ(shown, modern::kMaxNotices);
    modern::ClearNotices();
}

}  // namespace
