// The players' font: the glyphs of GNU Unifont (8 x 16, and 16 x 16 for the wide ones: kana and kanji) that
// the texts can show, packed for the game (modern/glyph_font.h reads the format).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The atlas of every glyph the catalogs' texts (msgid and msgstr of each .po file in poDir) use, printable
// ASCII, Latin-1 and Latin Extended-A (the letters of names and paths) and the four arrows, each taken from
// the first of the Unifont .hex files that has it. False with why when a file cannot be read or a glyph is
// in none of them.
bool MakeGlyphAtlas(const std::vector<std::string>& hexFiles, const std::string& poDir,
                    std::vector<uint8_t>& atlas, std::string& why);

// The code points a catalog's quoted texts use, its comments left out (the glossary names no glyph shown).
std::vector<char32_t> CatalogCodePoints(const std::string& poText);
