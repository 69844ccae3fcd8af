// The simulator's keyboard script: "COUNT [CODE ...]" holds the listed scan codes for the next COUNT frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct KeySegment {
    int64_t endFrame;            // one past the last frame of this segment
    std::vector<uint8_t> codes;  // held during it
};

struct KeyScript {
    std::vector<KeySegment> segments;  // in frame order

    // Fills the 256-byte state of a frame (0x80 for held keys). Frames after the end hold no key.
    // Frames are asked for in increasing order nearly always; the cursor makes that constant time.
    void StateAt(int64_t frame, uint8_t state[256]) const;

private:
    mutable size_t cursor_ = 0;
};

// Parses a script. Blank lines and lines starting with '#' are ignored. On a bad line returns false with
// error set to "line N: what is wrong".
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

// Room for any line FormatKeyLine writes for up to 16 codes: the count, a space and three digits per code, '\n'.
inline constexpr size_t kKeyLineSize = 96;

// Writes the line "COUNT CODE ...\n" that holds codes (at most 16, in the order given) for count frames
// (1 up), terminated. Returns its length without the terminator; 0 when the arguments make no such line.
size_t FormatKeyLine(int64_t count, const uint8_t* codes, size_t codeCount, char* out, size_t size);

}  // namespace headless
