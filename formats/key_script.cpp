// Parsing and reading the simulator's keyboard script.
#include "formats/key_script.h"

#include <charconv>
#include <cstring>

namespace formats {

namespace {

// Counting '\r' as blank lets scripts with Windows line ends parse like any other.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads one unsigned decimal field starting at pos; false when there is none or it overflows.
bool ReadNumber(std::string_view line, size_t& pos, uint64_t& value) {
    const char* begin = line.data() + pos;
    const char* end = line.data() + line.size();
    auto [next, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || next == begin) return false;
    pos += static_cast<size_t>(next - begin);
    // A number must end at a blank or at the line's end, so "12x" is refused rather than read as
    // 12.
    return pos == line.size() || IsBlank(line[pos]);
}

}  // namespace

namespace {

// Seven bits a byte, lowest first, with the high bit set on all bytes but the last: 300 becomes
// 0xAC 0x02.
void PutNumber(std::vector<uint8_t>& bytes, uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(value));
}

// Returns the offset after the number. Nothing here checks the end of bytes, so at must be where
// PutNumber began a number.
size_t GetNumber(const std::vector<uint8_t>& bytes, size_t at, uint64_t& value) {
    value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = bytes[at++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return at;
    }
}

}  // namespace

size_t KeyScript::Decode(size_t at, int64_t& count, size_t& codeCount) const {
    uint64_t frames = 0;
    uint64_t codes = 0;
    // The inner call reads the frame count and hands its end offset to the outer one, which reads
    // the number of codes. The result is the offset of the first code; callers add codeCount to
    // reach the next segment.
    at = GetNumber(bytes_, GetNumber(bytes_, at, frames), codes);
    count = static_cast<int64_t>(frames);
    codeCount = static_cast<size_t>(codes);
    return at;
}

void KeyScript::Clear() {
    bytes_.clear();
    endFrame_ = 0;
    segmentCount_ = 0;
    // The cursor must go back with the bytes, or StateAt would decode new segments from an old
    // offset.
    cursor_ = 0;
    cursorStart_ = 0;
}

void KeyScript::Reserve(size_t bytes) {
    bytes_.reserve(bytes);
}

// Appending leaves the cursor valid, because it is an offset and earlier segments keep theirs.
void KeyScript::Append(int64_t count, const uint8_t* codes, size_t codeCount) {
    PutNumber(bytes_, static_cast<uint64_t>(count));
    PutNumber(bytes_, codeCount);
    bytes_.insert(bytes_.end(), codes, codes + codeCount);
    endFrame_ += count;
    ++segmentCount_;
}

std::vector<KeySegment> KeyScript::Segments() const {
    std::vector<KeySegment> segments;
    segments.reserve(segmentCount_);
    int64_t end = 0;
    for (size_t at = 0; at < bytes_.size();) {
        int64_t count = 0;
        size_t codeCount = 0;
        at = Decode(at, count, codeCount);
        // Only lengths are stored, so each end frame is the running sum of the counts.
        end += count;
        segments.push_back(
            {end, std::vector<uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                                       bytes_.begin() + static_cast<std::ptrdiff_t>(at + codeCount))});
        at += codeCount;
    }
    return segments;
}

void KeyScript::StateAt(int64_t frame, uint8_t state[256]) const {
    std::memset(state, 0, 256);
    // This test also bounds the loop below: a frame under endFrame_ lies in some segment, so the
    // cursor never passes the last one.
    if (frame < 0 || frame >= endFrame_) return;
    // Segments can only be walked forwards, as nothing stored tells where the previous one began.
    if (frame < cursorStart_) {  // backwards: from the start again
        cursor_ = 0;
        cursorStart_ = 0;
    }
    for (;;) {
        int64_t count = 0;
        size_t codeCount = 0;
        const size_t codes = Decode(cursor_, count, codeCount);
        // With the lines "3 30" and "2", frame 4 is not below 0 + 3, so the cursor moves to start
        // 3; 4 is below 3 + 2, and no key is held. The cursor stays on the segment found, and
        // being changed in a const method, it rules out parallel calls on one script.
        if (frame < cursorStart_ + count) {
            for (size_t i = 0; i < codeCount; ++i)
                state[bytes_[codes + i]] = 0x80;
            return;
        }
        cursorStart_ += count;
        cursor_ = codes + codeCount;
    }
}

// On failure the script keeps the segments of the lines before the bad one.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
    script.Clear();
    // No segment takes more bytes than its line with its line break, and a last line without one a byte
    // more: the segments never need more room than this.
    script.Reserve(text.size() + 1);
    int64_t frame = 0;
    size_t lineNumber = 0;
    uint8_t codes[256];
    std::vector<uint8_t> manyCodes;  // a line of more than 256 codes, which no writer makes
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        size_t pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size() || line[pos] == '#') continue;

        const auto where = [lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
        uint64_t count = 0;
        // The limit on one count, with the one on the sum below, keeps frame far from overflowing.
        if (!ReadNumber(line, pos, count) || count < 1 || count > (uint64_t{1} << 40)) {
            error = where() + "expected a frame count from 1 up, then scan codes";
            return false;
        }
        size_t codeCount = 0;
        manyCodes.clear();
        for (;;) {
            while (pos < line.size() && IsBlank(line[pos]))
                ++pos;
            if (pos == line.size()) break;
            uint64_t code = 0;
            if (!ReadNumber(line, pos, code) || code > 255) {
                error = where() + "a scan code must be a number from 0 to 255";
                return false;
            }
            // At the 257th code the first 256 move over, so that Append still gets all codes of
            // the line in one block.
            if (codeCount == sizeof codes && manyCodes.empty()) manyCodes.assign(codes, codes + codeCount);
            if (codeCount < sizeof codes) {
                codes[codeCount] = static_cast<uint8_t>(code);
            } else {
                manyCodes.push_back(static_cast<uint8_t>(code));
            }
            ++codeCount;
        }
        frame += static_cast<int64_t>(count);
        if (frame > (int64_t{1} << 50)) {
            error = where() + "the script is too long";
            return false;
        }
        script.Append(static_cast<int64_t>(count), manyCodes.empty() ? codes : manyCodes.data(), codeCount);
    }
    return true;
}

void KeyScriptWriter::AddFrame(const uint8_t* codes, int32_t count) {
    uint8_t held[256] = {};
    for (int32_t i = 0; i < count; ++i)
        held[codes[i]] = 0x80;
    // The finished run must be written before held_ is replaced, since WriteRun prints held_. With
    // no run in progress there is nothing to compare.
    if (runLength_ > 0 && std::memcmp(held, held_, sizeof held) != 0) WriteRun();
    std::memcpy(held_, held, sizeof held);
    ++runLength_;
}

void KeyScriptWriter::WriteRun() {
    if (runLength_ == 0) return;
    std::fprintf(out_, "%lld", static_cast<long long>(runLength_));
    for (int32_t code = 0; code < 256; ++code)
        if (held_[code] != 0) std::fprintf(out_, " %d", code);
    std::fputc('\n', out_);
    // A zero length makes the next AddFrame start a run whatever held_ still contains, and a
    // second WriteRun print nothing.
    runLength_ = 0;
}

// The last run reaches the stream only through this call. Failures of earlier prints show up here
// too, because the stream's error flag stays set.
bool KeyScriptWriter::Flush() {
    WriteRun();
    return std::fflush(out_) == 0 && std::ferror(out_) == 0;
}

}  // namespace formats
