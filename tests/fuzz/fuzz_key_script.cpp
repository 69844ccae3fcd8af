// libFuzzer target: the simulator's key-script parser and the per-frame key states it answers with.
//
// Whatever the text, ParseKeyScript either fails with "line N: ..." naming a line of the text, or gives
// segments whose ends grow strictly. A parsed script, written back one segment a line, parses to the same
// segments. StateAt agrees with a plain search of the segments for frames asked in increasing order, in
// decreasing order and in an order taken from the input, and holds no key before frame 0 or after the end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "formats/key_script.h"

using formats::KeyScript;
using formats::KeySegment;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_key_script: %s\n", what);
    std::abort();
}

size_t CountLines(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.empty() || text.back() == '\n' ? 0 : 1);
}

void CheckError(std::string_view text, const std::string& error) {
    if (error.rfind("line ", 0) != 0) Fail("the error does not start with \"line \"");
    const size_t colon = error.find(": ", 5);
    if (colon == std::string::npos || colon == 5) Fail("the error has no line number before \": \"");
    size_t line = 0;
    for (size_t i = 5; i < colon; ++i) {
        if (error[i] < '0' || error[i] > '9') Fail("the error's line number is not a number");
        line = line * 10 + static_cast<size_t>(error[i] - '0');
    }
    if (line < 1 || line > CountLines(text)) Fail("the error names a line the text does not have");
    if (colon + 2 == error.size()) Fail("the error says nothing after the line number");
}

// The segment holding the frame, by binary search; null past the end.
const KeySegment* SegmentAt(const std::vector<KeySegment>& segments, int64_t frame) {
    if (frame < 0) return nullptr;
    auto it = std::upper_bound(segments.begin(), segments.end(), frame,
                               [](int64_t f, const KeySegment& s) { return f < s.endFrame; });
    return it == segments.end() ? nullptr : &*it;
}

void CheckFrame(const KeyScript& script, const std::vector<KeySegment>& segments, int64_t frame) {
    uint8_t state[256];
    std::memset(state, 0x55, sizeof state);  // StateAt must write every byte
    script.StateAt(frame, state);
    uint8_t expected[256] = {};
    if (const KeySegment* s = SegmentAt(segments, frame))
        for (uint8_t code : s->codes)
            expected[code] = 0x80;
    if (std::memcmp(state, expected, sizeof state) != 0) Fail("StateAt differs from the segments");
}

std::string WriteBack(const std::vector<KeySegment>& segments) {
    std::string text;
    int64_t start = 0;
    for (const KeySegment& s : segments) {
        text += std::to_string(s.endFrame - start);
        for (uint8_t code : s.codes)
            text += ' ' + std::to_string(code);
        text += '\n';
        start = s.endFrame;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyScript script;
    std::string error;
    if (!ParseKeyScript(text, script, error)) {
        CheckError(text, error);
        return 0;
    }
    if (!error.empty()) Fail("a successful parse left an error");

    const std::vector<KeySegment> segments = script.Segments();
    if (segments.size() != script.SegmentCount()) Fail("the segment count differs from the segments");
    if (script.StoredBytes() > size + 1) Fail("the segments take more bytes than the text");
    int64_t previous = 0;
    for (const KeySegment& s : segments) {
        if (s.endFrame <= previous) Fail("segment ends do not grow strictly");
        previous = s.endFrame;
    }
    if (script.EndFrame() != previous) Fail("the end frame is not the last segment's end");

    KeyScript again;
    if (!ParseKeyScript(WriteBack(segments), again, error)) Fail("the written-back script does not parse");
    const std::vector<KeySegment> againSegments = again.Segments();
    if (againSegments.size() != segments.size()) Fail("the written-back script has other segments");
    for (size_t i = 0; i < segments.size(); ++i)
        if (againSegments[i].endFrame != segments[i].endFrame || againSegments[i].codes != segments[i].codes)
            Fail("the written-back script has other segments");

    // Each segment's first and last frame, forwards, then backwards.
    int64_t start = 0;
    for (const KeySegment& s : segments) {
        CheckFrame(script, segments, start);
        CheckFrame(script, segments, s.endFrame - 1);
        start = s.endFrame;
    }
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        CheckFrame(script, segments, it->endFrame - 1);
    CheckFrame(script, segments, -1);
    CheckFrame(script, segments, previous);
    CheckFrame(script, segments, INT64_MAX);
    CheckFrame(script, segments, INT64_MIN);

    // Frames spelled by the input's own bytes, in the order they come.
    for (size_t i = 0; i + 8 <= size && i < 8 * 64; i += 8) {
        uint64_t bits = 0;
        std::memcpy(&bits, data + i, 8);
        const int64_t span = previous + 2;
        CheckFrame(script, segments, static_cast<int64_t>(bits % static_cast<uint64_t>(span)) - 1);
    }
    return 0;
}
