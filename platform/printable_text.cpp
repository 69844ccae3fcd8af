// Text made safe to show on a terminal.
#include "platform/printable_text.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence of two bytes or more at the start of text, 0 for none (no
// overlong forms, no surrogates, nothing past U+10FFFF); C1 controls count as none.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t low = 0;
    uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool control = code >= 0x80 && code <= 0x9F;
    if (code < low || code > 0x10FFFF || surrogate || control) return 0;
    return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<uint8_t>(text[0]);
        if (lead == '\\') {
            out += "\\\\";
            text.remove_prefix(1);
        } else if (lead >= 0x20 && lead < 0x7F) {
            out += static_cast<char>(lead);
            text.remove_prefix(1);
        } else if (const size_t length = SequenceLength(text); length != 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            out += "\\x";
            out += kHex[lead >> 4];
            out += kHex[lead & 0x0F];
            text.remove_prefix(1);
        }
    }
    return out;
}
