// The simulator's keyboard script: "COUNT [CODE ...]" holds the listed scan codes for the next COUNT frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The largest key script read, far beyond any real one (a day of play changing keys every frame).
inline constexpr size_t kKeyScriptMaxBytes = size_t{16} << 20;

// Reads a script's text: from the file at path, which must be a readable regular file, or from standard input
// for "-". Never more than kKeyScriptMaxBytes: a longer input (or a device that never ends) is refused. On
// failure returns false with error set to one line naming the script and what is wrong.
bool ReadKeyScriptFile(const char* path, std::string& text, std::string& error);

// Parses a script. Blank lines and lines starting with '#' are ignored. On a bad line returns false with
// error set to "line N: what is wrong".
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

// Writes a script frame by frame: one line for each run of frames that hold the same keys.
class KeyScriptWriter {
public:
    explicit KeyScriptWriter(std::FILE* out) : out_(out) {}
    // The codes held in the next frame, in any order; a code listed twice counts once.
    void AddFrame(const uint8_t* codes, int32_t count);
    // Writes the run in progress and flushes the stream; false when the stream has failed. Frames added
    // later start a new line, which reads back the same.
    bool Flush();

private:
    void WriteRun();

    std::FILE* out_;
    uint8_t held_[256] = {};  // of the run in progress, 0x80 when held
    int64_t runLength_ = 0;
};

}  // namespace headless
