// The simulator's trace, its one definition: the three kinds of line karvun-sim writes, and their readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trace {

constexpr int32_t kCells = 104;
constexpr size_t kBoardChars = 3 * kCells;

// After every pass of the main loop, with --trace:
// "FRAME STATE CURRENT PENDING PACE COLUMN ROW QUEUE COUNTERS DRAWS SOUNDS BEST BOARD"
//   QUEUE     the falling disc's, the next and the after-next colour run together, e.g. "101"
//   COUNTERS  the fall, flip, gravity, landing, event and title counters, comma-separated
//   DRAWS     the random numbers drawn so far
//   SOUNDS    the effect numbers the pass played, run together ('?' for one outside 0 to 9); "-" for none
//   BEST      the three best scores, comma-separated
//   BOARD     the 104 cells in index order (column * 13 + row), each as its kind, face and target digits;
//             "..." for an Empty cell
struct FrameLine {
    int64_t frame = 0;
    int32_t state = 0;
    int32_t current = 0;
    int32_t pending = 0;
    int32_t pace = 0;
    int32_t column = 0;
    int32_t row = 0;
    int32_t piece = 0, next = 0, afterNext = 0;
    int32_t fallCounter = 0, flipCounter = 0, gravityCounter = 0, landingCounter = 0, eventCounter = 0,
            titleCounter = 0;
    int64_t draws = 0;
    std::string sounds;  // empty when none played
    uint32_t best[3] = {};
    std::string board;  // kBoardChars characters
};

// After its frame line, with --sprites as well, one line per DrawSprite call of the pass:
// "D TEXTURE LEFT TOP WIDTH HEIGHT X Y": the atlas rectangle and the screen position of its top-left corner.
struct SpriteLine {
    int32_t texture = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
    bool operator==(const SpriteLine&) const = default;
};

// Last, when the loop has ended normally: "end FRAMES STATE CURRENT B0,B1,B2 LANDINGS DRAWS".
struct EndLine {
    bool present = false;  // false when the run ended without one (a fatal error)
    int64_t frames = 0;
    int32_t state = 0;
    int32_t current = 0;
    uint32_t best[3] = {};
    int32_t landings = 0;
    int64_t draws = 0;
};

// The writers. Each appends one whole line, its '\n' included, to out and returns the new end. The
// longest line (a frame line) needs fewer than kMaxLineChars characters.
constexpr size_t kMaxLineChars = 1024;
// The board's cell as the frame line shows it, appended to board.
void AppendCell(std::string& board, int32_t kind, int32_t face, int32_t target);
// The whole BOARD field from the three layers of kCells cells each, in place of what board held.
void SetBoard(std::string& board, const int32_t* kind, const int32_t* face, const int32_t* target);
char* WriteFrameLine(char* out, const FrameLine& line);
char* WriteSpriteLine(char* out, const SpriteLine& line);
char* WriteEndLine(char* out, const EndLine& line);

// The readers, for one line without its '\n'.
enum class LineKind { Frame, Sprite, End, Blank };
LineKind KindOf(std::string_view line);
// Each returns false with why set (naming the field) when the line is not of its form.
bool ReadFrameLine(std::string_view line, FrameLine& frame, std::string& why);
bool ReadFrameNumber(std::string_view line, int64_t& frame);  // the first field of a frame line only
bool ReadSpriteLine(std::string_view line, SpriteLine& sprite, std::string& why);
bool ReadEndLine(std::string_view line, EndLine& end, std::string& why);

}  // namespace trace
