// The lost-picture fault switch, read from the environment.
#include "platform/lost_presents.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

// Takes the whole text as two numbers around one comma, and on failure returns a fresh default
// rather than the half-filled one. "5,2" gives first 5 and count 2, while a space after the 2
// turns the switch off.
LostPresents ParseLostPresents(const char* text) {
    if (text == nullptr) return {};
    const char* end = text + std::strlen(text);
    LostPresents lost;
    const auto first = std::from_chars(text, end, lost.first);
    if (first.ec != std::errc{} || first.ptr == end || *first.ptr != ',' || lost.first < 0) return {};
    const auto count = std::from_chars(first.ptr + 1, end, lost.count);
    if (count.ec != std::errc{} || count.ptr != end || lost.count < 0) return {};
    return lost;
}

LostPresents LostPresentsFromEnvironment() {
    return ParseLostPresents(std::getenv("KARVUN_LOST_PRESENTS"));
}
