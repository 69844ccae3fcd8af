// Text for a terminal: its width in columns (a kana, kanji or full-width sign takes two) and paragraphs
// wrapped to a width, between words and, in Japanese, between characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The columns a terminal gives UTF-8 text on one line.
size_t TerminalColumns(std::string_view text);

// The paragraph wrapped into lines of at most width columns, each ended by '\n': the first starts at
// column `start` (what stands before it on its line is the caller's), the others after `indent` spaces. A
// word wider than a line stands alone on its line; a Japanese text breaks between its characters, but
// never before a closing mark (、。」)) nor after an opening one (「().
std::string WrapForTerminal(std::string_view paragraph, size_t start, size_t indent, size_t width);
