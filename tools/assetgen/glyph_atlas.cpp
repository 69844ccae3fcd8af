// The glyph atlas: which code points, and their bitmaps from the Unifont .hex files.
//
// The atlas, little-endian: "KVG1", the count N, then N entries sorted by code point, each a u32 (the code
// point, bit 31 set for a glyph 16 pixels wide) and a u32 (the offset of its rows from the atlas's start),
// then the rows: 16 of one byte for a narrow glyph, 16 of two bytes (left byte first) for a wide one, the
// leftmost pixel in each byte's top bit.
#include "tools/assetgen/glyph_atlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

bool ReadText(const std::string& path, std::string& text, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = path + ": cannot be read";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// The code points of UTF-8 text; a broken sequence is skipped.
void AddCodePoints(std::string_view text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.insert(code);
        i += length;
    }
}

// A hex file's glyphs, "XXXX:ROWS" a line; those already known are kept.
void ReadHex(const std::string& text, std::map<char32_t, std::string>& glyphs) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string rows = line.substr(colon + 1);
        if (rows.size() != 32 && rows.size() != 64) continue;
        const auto code = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        glyphs.emplace(code, rows);
    }
}

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<char32_t> CatalogCodePoints(const std::string& poText) {
    std::set<char32_t> codes;
    std::istringstream lines(poText);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        AddCodePoints(std::string_view(line).substr(open + 1, close - open - 1), codes);
    }
    return {codes.begin(), codes.end()};
}

bool MakeGlyphAtlas(const std::vector<std::string>& hexFiles, const std::string& poDir,
                    std::vector<uint8_t>& atlas, std::string& why) {
    std::set<char32_t> wanted;
    for (char32_t c = 0x20; c < 0x7f; ++c)
        wanted.insert(c);
    for (char32_t c = 0xa0; c < 0x180; ++c)
        wanted.insert(c);
    for (char32_t c = 0x2190; c < 0x2194; ++c)
        wanted.insert(c);
    std::vector<std::filesystem::path> catalogs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(poDir, ec)) {
        if (entry.path().extension() == ".po" || entry.path().extension() == ".pot")
            catalogs.push_back(entry.path());
    }
    if (ec || catalogs.empty()) {
        why = poDir + ": no catalogs" + (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    for (const auto& path : catalogs) {
        std::string text;
        if (!ReadText(path.string(), text, why)) return false;
        for (const char32_t c : CatalogCodePoints(text)) {
            if (c >= 0x20) wanted.insert(c);
        }
    }
    std::map<char32_t, std::string> glyphs;
    for (const std::string& file : hexFiles) {
        std::string text;
        if (!ReadText(file, text, why)) return false;
        ReadHex(text, glyphs);
    }
    // The entries first, then the rows, in code point order.
    std::vector<uint8_t> rows;
    std::vector<uint8_t> entries;
    const auto start = static_cast<uint32_t>(8 + 8 * wanted.size());
    for (const char32_t c : wanted) {
        const auto found = glyphs.find(c);
        if (found == glyphs.end()) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            why = std::string("no glyph for ") + name + " in the Unifont files";
            return false;
        }
        const bool wide = found->second.size() == 64;
        PutWord(entries, static_cast<uint32_t>(c) | (wide ? 0x80000000u : 0u));
        PutWord(entries, start + static_cast<uint32_t>(rows.size()));
        for (size_t i = 0; i < found->second.size(); i += 2)
            rows.push_back(static_cast<uint8_t>(std::stoul(found->second.substr(i, 2), nullptr, 16)));
    }
    atlas = {'K', 'V', 'G', '1'};
    PutWord(atlas, static_cast<uint32_t>(wanted.size()));
    atlas.insert(atlas.end(), entries.begin(), entries.end());
    atlas.insert(atlas.end(), rows.begin(), rows.end());
    return true;
}
