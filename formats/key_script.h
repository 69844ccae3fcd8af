// The simulator's keyboard script: "COUNT [CODE ...]" holds the listed scan codes for the next COUNT frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// One segment as a whole, for tests and tools that look at a script's segments.
struct KeySegment {
    int64_t endFrame;            // one past the last frame of this segment
    std::vector<uint8_t> codes;  // held during it, as the line lists them
};

// The segments in frame order, kept compactly: each one takes a few bytes (its frame count and number of
// codes as variable-length numbers, then its codes), never more than its line of text, so that a script's
// size bounds the memory it takes.
class KeyScript {
public:
    // Fills the 256-byte state of a frame (0x80 for held keys). Frames after the end hold no key.
    // Frames are asked for in increasing order nearly always; the cursor makes that constant time.
    void StateAt(int64_t frame, uint8_t state[256]) const;

    int64_t EndFrame() const { return endFrame_; }  // one past the last frame of the last segment; 0: none
    size_t SegmentCount() const { return segmentCount_; }
    size_t StoredBytes() const { return bytes_.capacity(); }  // what the segments take
    std::vector<KeySegment> Segments() const;                 // every segment, decoded

    void Clear();
    void Reserve(size_t bytes);  // room for that many bytes of segments
    // A segment of count frames holding the codes; count must be at least 1.
    void Append(int64_t count, const uint8_t* codes, size_t codeCount);

private:
    // The segment starting at byte offset `at`: its frame count, its codes, and the offset of the next one.
    size_t Decode(size_t at, int64_t& count, size_t& codeCount) const;

    std::vector<uint8_t> bytes_;
    int64_t endFrame_ = 0;
    size_t segmentCount_ = 0;
    mutable size_t cursor_ = 0;        // the byte offset of the segment last looked at
    mutable int64_t cursorStart_ = 0;  // its first frame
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

}  // namespace formats
