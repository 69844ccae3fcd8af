// What a parsed key script takes of the heap: never more than its text, whatever the shape of its lines, so
// that the size limit of a script bounds the memory of the simulator and of a replay.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "formats/key_script.h"

namespace {
std::atomic<int64_t> g_live{0};  // bytes of the heap in use through new
std::atomic<int64_t> g_peak{0};
}  // namespace

// Every allocation of this program passes here and counts what it takes. The release functions stay out of
// line, so that the compiler never pairs an inlined free with a new expression.
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const int64_t live = g_live += static_cast<int64_t>(malloc_usable_size(p));
    for (int64_t peak = g_peak; live > peak && !g_peak.compare_exchange_weak(peak, live);) {
    }
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p != nullptr) g_live -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

struct ShapeCase {
    const char* name;
    const char* lines;  // repeated to fill the script: one segment each time
    int lastKey;        // a key held in the last frame; -1 for none
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

const ShapeCase kShapes[] = {
    {"OneFrameWithoutKeys", "1\n", -1},
    {"OneFrameOneKey", "1 57\n", 57},
    {"FiveKeys", "2 57 203 205 208 1\n", 208},
    {"LongRuns", "99999 208\n", 208},
    {"CommentsAndBlanksBetween", "# a note\n\n1 205\n", 205},
    {"CarriageReturns", "1 203\r\n", 203},
};

class KeyScriptMemoryTest : public ::testing::TestWithParam<ShapeCase> {};

// Four mebibytes of one shape: while it is parsed and after, the script takes no more of the heap than the
// text's own size (and a little for the object itself).
TEST_P(KeyScriptMemoryTest, NoMoreThanTheText) {
    const ShapeCase& c = GetParam();
    const std::string lines = c.lines;
    std::string text;
    text.reserve((size_t{4} << 20) + lines.size());
    while (text.size() < (size_t{4} << 20))
        text += lines;
    const int64_t before = g_live;
    g_peak = before;
    {
        formats::KeyScript script;
        std::string error;
        ASSERT_TRUE(formats::ParseKeyScript(text, script, error)) << error;
        const int64_t held = g_live - before;
        const int64_t limit = static_cast<int64_t>(text.size()) + 4096;
        EXPECT_LE(held, limit) << "the parsed script holds " << held << " bytes for " << text.size();
        EXPECT_LE(g_peak - before, limit) << "the parse took " << (g_peak - before) << " bytes at its peak";
        // Still the script the text says: a segment for each repeat, the last line's keys in the last frame.
        EXPECT_EQ(script.SegmentCount(), text.size() / lines.size());
        uint8_t state[256];
        script.StateAt(script.EndFrame() - 1, state);
        int found = -1;
        for (int code = 255; code >= 0; --code)
            if (state[code] != 0 && (c.lastKey < 0 || code == c.lastKey)) found = code;
        EXPECT_EQ(found, c.lastKey);
    }
    EXPECT_EQ(g_live, before) << "the script left bytes behind";
}

INSTANTIATE_TEST_SUITE_P(Shapes, KeyScriptMemoryTest, ::testing::ValuesIn(kShapes),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
