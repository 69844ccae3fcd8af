// Text from a file or the command line, made safe to show on a terminal or in a box.
#pragma once

#include <string>
#include <string_view>

// The text with what a terminal would act on or cannot draw written out: control bytes and bytes that are no
// part of well-formed UTF-8 as \xNN, a backslash as \\. Well-formed UTF-8 stays as it is.
std::string PrintableText(std::string_view text);
