// Text shown on a terminal: what a terminal would act on, or cannot draw, is written out.
#include "platform/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableText, ControlAndMalformedBytesAreWrittenOutAndUtf8Stays) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"on", "on"},
        {"", ""},
        {"a\\b", "a\\\\b"},
        {"\x1b[2J", "\\x1B[2J"},                                   // a terminal's escape sequence
        {"x\ry\tz\n", "x\\x0Dy\\x09z\\x0A"},                       // line breaks and tabs
        {std::string("a\0b", 3), "a\\x00b"},                       // a NUL inside
        {"\x7f", "\\x7F"},                                         // DEL
        {"caf\xc3\xa9 \xe3\x82\xab", "caf\xc3\xa9 \xe3\x82\xab"},  // UTF-8 as it is
        {"\xf0\x9f\x8e\xb2", "\xf0\x9f\x8e\xb2"},                  // four bytes
        {"\xc2\x9b", "\\xC2\\x9B"},                                // a C1 control (CSI) in UTF-8
        {"\xff\xfe", "\\xFF\\xFE"},                                // no UTF-8 at all
        {"\xc3", "\\xC3"},                                         // a sequence cut short at the end
        {"\xc3(", "\\xC3("},                                       // ... and in the middle
        {"\xc0\xaf", "\\xC0\\xAF"},                                // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                       // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},              // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
