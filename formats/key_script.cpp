// Parsing and reading the simulator's keyboard script.
#include "formats/key_script.h"

#include <charconv>
#include <cstring>

namespace headless {

namespace {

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
    return pos == line.size() || IsBlank(line[pos]);
}

}  // namespace

void KeyScript::StateAt(int64_t frame, uint8_t state[256]) const {
    std::memset(state, 0, 256);
    if (frame < 0 || segments.empty() || frame >= segments.back().endFrame) return;
    if (cursor_ >= segments.size() || (cursor_ > 0 && segments[cursor_ - 1].endFrame > frame)) cursor_ = 0;
    while (cursor_ < segments.size() && segments[cursor_].endFrame <= frame)
        ++cursor_;
    if (cursor_ == segments.size()) return;
    for (uint8_t code : segments[cursor_].codes)
        state[code] = 0x80;
}

bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
    script.segments.clear();
    int64_t frame = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        size_t pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos == line.size() || line[pos] == '#') continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        uint64_t count = 0;
        if (!ReadNumber(line, pos, count) || count < 1 || count > (uint64_t{1} << 40)) {
            error = where + "expected a frame count from 1 up, then scan codes";
            return false;
        }
        KeySegment segment;
        for (;;) {
            while (pos < line.size() && IsBlank(line[pos]))
                ++pos;
            if (pos == line.size()) break;
            uint64_t code = 0;
            if (!ReadNumber(line, pos, code) || code > 255) {
                error = where + "a scan code must be a number from 0 to 255";
                return false;
            }
            segment.codes.push_back(static_cast<uint8_t>(code));
        }
        frame += static_cast<int64_t>(count);
        if (frame > (int64_t{1} << 50)) {
            error = where + "the script is too long";
            return false;
        }
        segment.endFrame = frame;
        script.segments.push_back(std::move(segment));
    }
    return true;
}

void KeyScriptWriter::AddFrame(const uint8_t* codes, int32_t count) {
    uint8_t held[256] = {};
    for (int32_t i = 0; i < count; ++i)
        held[codes[i]] = 0x80;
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
    runLength_ = 0;
}

bool KeyScriptWriter::Flush() {
    WriteRun();
    return std::fflush(out_) == 0 && std::ferror(out_) == 0;
}

}  // namespace headless
