// Profile file text: lines, sections and keys read leniently and edited in place, in bytes or in UTF-16.
#include "platform/profile/profile_text.h"

#include <cstdint>

namespace {

// A file that starts with this mark is UTF-16LE text; the mark stays at its start.
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// White space inside a line. CR and LF never occur there: they end the line.
template <class Char>
bool IsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

template <class Char>
std::basic_string_view<Char> Trim(std::basic_string_view<Char> s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class Char>
Char AsciiLower(Char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char>
bool SameName(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// One line of the file: its text runs from begin to textEnd, its line ending (CR LF, CR, LF or none at the
// end of the file) from textEnd to end.
struct Line {
    size_t begin;
    size_t textEnd;
    size_t end;
};

template <class Char>
Line LineAt(std::basic_string_view<Char> file, size_t begin) {
    size_t textEnd = begin;
    while (textEnd < file.size() && file[textEnd] != '\r' && file[textEnd] != '\n')
        ++textEnd;
    if (textEnd == file.size()) return {begin, file.size(), file.size()};
    size_t end = textEnd + 1;
    if (file[textEnd] == '\r' && end < file.size() && file[end] == '\n') ++end;
    return {begin, textEnd, end};
}

// Where a key stands in a file, or where it would go.
template <class Char>
struct KeyPlace {
    bool sectionFound = false;
    size_t insertAt = 0;  // after the section's last entry line, or after its header when it has none
    bool keyFound = false;
    Line keyLine{};
    std::basic_string_view<Char> keyName;  // the key as the file spells it
    std::basic_string_view<Char> value;    // trimmed, quotes still on
};

// Only the first section of the name counts, and in it only the first line of the key. Lines before the
// first header belong to no section. A line whose first visible character is ';' is a comment; one with '['
// is a header whose name ends at the first ']' (or at the end of the line when there is none).
template <class Char>
KeyPlace<Char> FindKey(std::basic_string_view<Char> file, std::basic_string_view<Char> section,
                       std::basic_string_view<Char> key) {
    KeyPlace<Char> place;
    bool inSection = false;
    for (size_t pos = 0; pos < file.size();) {
        const Line line = LineAt(file, pos);
        pos = line.end;
        const std::basic_string_view<Char> text = Trim(file.substr(line.begin, line.textEnd - line.begin));
        if (!text.empty() && text.front() == '[') {
            if (inSection) break;
            std::basic_string_view<Char> name = text.substr(1);
            name = Trim(name.substr(0, name.find(Char{']'})));
            if (SameName(name, section)) {
                inSection = true;
                place.sectionFound = true;
                place.insertAt = line.end;
            }
            continue;
        }
        if (!inSection || text.empty() || text.front() == ';') continue;
        place.insertAt = line.end;
        const size_t equals = text.find(Char{'='});
        if (place.keyFound || equals == std::basic_string_view<Char>::npos) continue;
        const std::basic_string_view<Char> name = Trim(text.substr(0, equals));
        if (SameName(name, key)) {
            place.keyFound = true;
            place.keyLine = line;
            place.keyName = name;
            place.value = Trim(text.substr(equals + 1));
        }
    }
    return place;
}

// The value as the reader hands it out: one pair of matching outer quotes removed, cut at a NUL.
template <class Char>
std::basic_string_view<Char> Unquote(std::basic_string_view<Char> value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value.substr(0, value.find(Char{'\0'}));
}

// The file's text with key set to value, every other unit kept. A replaced line keeps the file's spelling
// of the key; a new key follows the section's last entry line, so comments and blank lines closing the
// section stay after it; a new section goes at the end. A last line without a line ending gets CR LF before
// anything is added after it. With afterMark, the text follows a byte-order mark that counts as the start
// of its first line.
template <class Char>
std::basic_string<Char> WithValue(std::basic_string_view<Char> file, std::basic_string_view<Char> section,
                                  std::basic_string_view<Char> key, std::basic_string_view<Char> value,
                                  bool afterMark) {
    const KeyPlace<Char> place = FindKey(file, section, key);
    const Char crlf[] = {'\r', '\n'};
    const Char equals[] = {'='};
    const std::basic_string_view<Char> lineEnd(crlf, 2);
    const std::basic_string_view<Char> equalsSign(equals, 1);
    std::basic_string<Char> out;
    out.reserve(file.size() + section.size() + key.size() + value.size() + 8);
    const auto lineBreakBefore = [&](size_t at) {
        // KEPT(mark-only-crlf): a UTF-16 file holding only its mark gets CR LF before the new section, as
        // Windows writes it.
        if (at == 0 ? afterMark : (file[at - 1] != '\r' && file[at - 1] != '\n')) out.append(lineEnd);
    };
    if (place.keyFound) {
        out.append(file.substr(0, place.keyLine.begin));
        out.append(place.keyName).append(equalsSign).append(value).append(lineEnd);
        out.append(file.substr(place.keyLine.end));
    } else if (place.sectionFound) {
        out.append(file.substr(0, place.insertAt));
        lineBreakBefore(place.insertAt);
        out.append(key).append(equalsSign).append(value).append(lineEnd);
        out.append(file.substr(place.insertAt));
    } else {
        out.append(file);
        lineBreakBefore(file.size());
        out.push_back('[');
        out.append(section).push_back(']');
        out.append(lineEnd);
        out.append(key).append(equalsSign).append(value).append(lineEnd);
    }
    return out;
}

// UTF-8 to UTF-16 and back, as Windows converts the arguments and results of the narrow profile functions
// on a UTF-16 file when its code page is UTF-8: a malformed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
        const uint8_t lead = byte(i);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        uint32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1Fu)
                        : length == 3 ? (lead & 0x0Fu)
                                      : (lead & 0x07u);
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3Fu);
        }
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(u'\uFFFD');
            i += 1;
            continue;
        }
        i += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

bool IsUtf16(std::string_view file) {
    return file.substr(0, kUtf16Mark.size()) == kUtf16Mark;
}

// The UTF-16 units after the mark. An odd last byte is no unit; it stays where it is, at the very end.
std::u16string Utf16Units(std::string_view file) {
    const std::string_view body = file.substr(kUtf16Mark.size());
    std::u16string units(body.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(body[2 * i]) |
                                         (static_cast<uint8_t>(body[2 * i + 1]) << 8));
    }
    return units;
}

std::string Utf16File(std::u16string_view units, std::string_view oddByte) {
    std::string file(kUtf16Mark);
    file.reserve(kUtf16Mark.size() + 2 * units.size() + oddByte.size());
    for (const char16_t unit : units) {
        file.push_back(static_cast<char>(unit & 0xFF));
        file.push_back(static_cast<char>(unit >> 8));
    }
    return file.append(oddByte);
}

}  // namespace

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool FindProfileValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string& value) {
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    if (IsUtf16(file)) {
        const std::u16string units = Utf16Units(file);
        const std::u16string wideSection = FromUtf8(section);
        const std::u16string wideKey = FromUtf8(key);
        const KeyPlace<char16_t> place = FindKey<char16_t>(units, wideSection, wideKey);
        if (!place.keyFound) return false;
        value = ToUtf8(Unquote(place.value));
        return true;
    }
    const KeyPlace<char> place = FindKey(file, section, key);
    if (!place.keyFound) return false;
    value = Unquote(place.value);
    return true;
}

std::string WithProfileValues(std::string_view file, std::string_view section, const char* const* keys,
                              const char* const* values, size_t count) {
    section = TrimSpaces(section);
    // The keys go in one after the other, as separate writes would put them.
    if (IsUtf16(file)) {
        std::u16string units = Utf16Units(file);
        const std::u16string wideSection = FromUtf8(section);
        for (size_t i = 0; i < count; ++i) {
            units = WithValue<char16_t>(units, wideSection, FromUtf8(TrimSpaces(keys[i])),
                                        FromUtf8(values[i]), true);
        }
        const bool odd = (file.size() - kUtf16Mark.size()) % 2 != 0;
        return Utf16File(units, odd ? file.substr(file.size() - 1) : std::string_view());
    }
    std::string text(file);
    for (size_t i = 0; i < count; ++i)
        text = WithValue<char>(text, section, TrimSpaces(keys[i]), values[i], false);
    return text;
}
