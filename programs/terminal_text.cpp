// A terminal's columns and the wrapping of paragraphs to them.
#include "programs/terminal_text.h"

#include <cstdint>
#include <vector>

namespace {

// One character of UTF-8 text: its code point and its bytes' length (a stray byte counts as one).
struct Character {
    char32_t code;
    size_t length;
};

Character Decode(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) return {byte, 1};
    char32_t code = byte & (0x3f >> (length - 1));
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
    return {code, length};
}

// East Asian wide and full-width characters, as terminals draw them: two columns.
bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x115f) || (code >= 0x2e80 && code <= 0x303e) ||
           (code >= 0x3041 && code <= 0x33ff) || (code >= 0x3400 && code <= 0x4dbf) ||
           (code >= 0x4e00 && code <= 0x9fff) || (code >= 0xa000 && code <= 0xa4cf) ||
           (code >= 0xac00 && code <= 0xd7a3) || (code >= 0xf900 && code <= 0xfaff) ||
           (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60) ||
           (code >= 0xffe0 && code <= 0xffe6) || (code >= 0x20000 && code <= 0x3fffd);
}

size_t Columns(char32_t code) {
    if (code >= 0x0300 && code <= 0x036f) return 0;  // a combining accent sits on the letter before it
    return IsWide(code) ? 2 : 1;
}

// Marks a Japanese line may not start with, and those it may not end with.
bool ClosesText(char32_t code) {
    for (const char32_t mark :
         U"、。，．・：；？！）」』】〉》〕ゝゞーぁぃぅぇぉっゃゅょァィゥェォッャュョ),.:;!?]")
        if (code == mark && code != 0) return true;
    return false;
}
bool OpensText(char32_t code) {
    for (const char32_t mark : U"（「『【〈《〔([")
        if (code == mark && code != 0) return true;
    return false;
}

// The pieces a line is filled with: a run of characters that stays whole, and whether a space stood before
// it.
struct Piece {
    std::string_view text;
    size_t columns;
    bool spaceBefore;
};

// The text from the start of one piece to the end of a later one, of the same paragraph.
std::string_view Through(std::string_view first, std::string_view last) {
    return {first.data(), static_cast<size_t>(last.data() + last.size() - first.data())};
}

std::vector<Piece> Pieces(std::string_view paragraph) {
    std::vector<Piece> pieces;
    size_t at = 0;
    bool space = false;
    size_t start = 0;
    size_t columns = 0;
    char32_t last = 0;
    bool lastWide = false;
    const auto close = [&](size_t end) {
        if (end > start) pieces.push_back({paragraph.substr(start, end - start), columns, space});
        columns = 0;
    };
    while (at < paragraph.size()) {
        const Character c = Decode(paragraph, at);
        if (c.code == ' ') {
            close(at);
            space = true;
            at += c.length;
            start = at;
            last = 0;
            lastWide = false;
            continue;
        }
        const bool wide = IsWide(c.code);
        // A break between two characters of which one is wide, unless a mark holds them together.
        if (at > start && (wide || lastWide) && !ClosesText(c.code) && !OpensText(last)) {
            close(at);
            space = false;
            start = at;
        }
        columns += Columns(c.code);
        last = c.code;
        lastWide = wide;
        at += c.length;
    }
    close(at);
    // A French mark set off by a space (« » : ; ! ?) stays with its word.
    std::vector<Piece> held;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view text = pieces[i].text;
        const bool closing = text == ":" || text == ";" || text == "!" || text == "?" || text == "\u00bb";
        if (closing && !held.empty()) {
            Piece& kept = held.back();
            kept.text = Through(kept.text, text);
            kept.columns += 1 + pieces[i].columns;
        } else {
            held.push_back(pieces[i]);
        }
        if (text == "\u00ab" && i + 1 < pieces.size()) {
            Piece& kept = held.back();
            const std::string_view next = pieces[++i].text;
            kept.text = Through(kept.text, next);
            kept.columns += 1 + pieces[i].columns;
        }
    }
    return held;
}

}  // namespace

size_t TerminalColumns(std::string_view text) {
    size_t columns = 0;
    for (size_t at = 0; at < text.size();) {
        const Character c = Decode(text, at);
        columns += Columns(c.code);
        at += c.length;
    }
    return columns;
}

std::string WrapForTerminal(std::string_view paragraph, size_t start, size_t indent, size_t width) {
    std::string out;
    size_t column = start;
    bool lineEmpty = true;
    for (const Piece& piece : Pieces(paragraph)) {
        const size_t gap = lineEmpty || !piece.spaceBefore ? 0 : 1;
        if (!lineEmpty && column + gap + piece.columns > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty && piece.spaceBefore) {
            out += ' ';
            ++column;
        }
        out += piece.text;
        column += piece.columns;
        lineEmpty = false;
    }
    out += '\n';
    return out;
}
