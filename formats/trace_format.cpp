// Writing and reading the simulator's trace lines.
#include "formats/trace_format.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace trace {

namespace {

// The writers run for every pass of a run of millions, so they format straight into the caller's buffer.
char* Put(char* out, char c) {
    *out = c;
    // Like the other helpers here, this returns the new end and writes no terminator; room in the
    // buffer is the caller's duty.
    return out + 1;
}
char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}
char* Num(char* out, int64_t v) {
    // The longest int64_t, with its sign, takes 20 characters, so to_chars does not run out of its
    // 24.
    return std::to_chars(out, out + 24, v).ptr;
}
char* List(char* out, const int64_t* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) out = Put(out, ',');
        out = Num(out, values[i]);
    }
    return out;
}

// Empty parts are kept: "a,,b" gives three and an empty text gives one. A doubled space in a line
// therefore changes its number of fields. The parts are views into text and live no longer than it
// does.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Parses as int64_t and then checks the range of T, so -1 is refused for a uint32_t instead of
// wrapping. value is untouched on failure.
template <typename T>
bool ToNumber(std::string_view text, T& value) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(v);
    return true;
}

// Returns false so that a reader can set the reason and leave in one expression.
bool Fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

bool ReadField(std::string_view text, int32_t& value, const char* name, std::string& why) {
    return ToNumber(text, value) ||
           Fail(why, std::string("bad ") + name + " field '" + std::string(text) + "'");
}

bool ReadBest(std::string_view text, uint32_t best[3], std::string& why) {
    const auto parts = Split(text, ',');
    if (parts.size() != 3) return Fail(why, "bad best field '" + std::string(text) + "'");
    // Scores are stored as they are read, so a bad third one leaves the first two already
    // replaced.
    for (size_t i = 0; i < 3; ++i)
        if (!ToNumber(parts[i], best[i])) return Fail(why, "bad best field '" + std::string(text) + "'");
    return true;
}

}  // namespace

void AppendCell(std::string& board, int32_t kind, int32_t face, int32_t target) {
    // Kind 0 alone makes a cell empty; its face and target are then not shown.
    if (kind == 0) {
        board.append("...");
        return;
    }
    char cell[3 * 12];
    // The three numbers follow each other without a separator, so the cell is three characters
    // wide only while each is a single digit.
    char* end = Num(cell, kind);
    end = Num(end, face);
    end = Num(end, target);
    board.append(cell, end);
}

void SetBoard(std::string& board, const int32_t* kind, const int32_t* face, const int32_t* target) {
    // Every cell of a board in play is three single digits or "...": written straight into place.
    board.resize(kBoardChars);
    char* out = board.data();
    for (int32_t i = 0; i < kCells; ++i, out += 3) {
        if (kind[i] == 0) {
            out[0] = out[1] = out[2] = '.';
            continue;
        }
        const int32_t values[3] = {kind[i], face[i], target[i]};
        for (int32_t v = 0; v < 3; ++v) {
            if (values[v] < 0 || values[v] > 9) {
                // A layer outside the digits: the general path, cell by cell.
                board.clear();
                for (int32_t j = 0; j < kCells; ++j)
                    AppendCell(board, kind[j], face[j], target[j]);
                return;
            }
            out[v] = static_cast<char>('0' + values[v]);
        }
    }
}

char* WriteFrameLine(char* out, const FrameLine& f) {
    // The order of these fields is the order in which ReadFrameLine picks them by index, so the
    // two must change together.
    const int64_t first[7] = {f.frame, f.state, f.current, f.pending, f.pace, f.column, f.row};
    for (const int64_t v : first) {
        out = Num(out, v);
        out = Put(out, ' ');
    }
    // No separator stands between these three: the reader takes one character for each and accepts
    // only 0 and 1.
    out = Num(out, f.piece);
    out = Num(out, f.next);
    out = Num(out, f.afterNext);
    out = Put(out, ' ');
    const int64_t counters[6] = {f.fallCounter,    f.flipCounter,  f.gravityCounter,
                                 f.landingCounter, f.eventCounter, f.titleCounter};
    out = List(out, counters, 6);
    out = Put(out, ' ');
    out = Num(out, f.draws);
    out = Put(out, ' ');
    // The '-' keeps the field visible when nothing played; ReadFrameLine turns it back into an
    // empty string.
    out = f.sounds.empty() ? Put(out, '-') : Put(out, f.sounds);
    out = Put(out, ' ');
    const int64_t best[3] = {f.best[0], f.best[1], f.best[2]};
    out = List(out, best, 3);
    out = Put(out, ' ');
    // The board is copied as it stands, whatever its length, so it should come from SetBoard or a
    // full row of AppendCell calls.
    out = Put(out, f.board);
    return Put(out, '\n');
}

char* WriteSpriteLine(char* out, const SpriteLine& s) {
    out = Put(out, 'D');
    const int64_t fields[7] = {s.texture, s.left, s.top, s.width, s.height, s.x, s.y};
    for (const int64_t v : fields) {
        // The space goes before each number here, as the line opens with its letter and must not
        // end in a blank.
        out = Put(out, ' ');
        out = Num(out, v);
    }
    return Put(out, '\n');
}

// The present flag is not written: the line's existence says it, and ReadEndLine sets it.
char* WriteEndLine(char* out, const EndLine& e) {
    out = Put(out, "end ");
    const int64_t first[3] = {e.frames, e.state, e.current};
    for (const int64_t v : first) {
        out = Num(out, v);
        out = Put(out, ' ');
    }
    const int64_t best[3] = {e.best[0], e.best[1], e.best[2]};
    out = List(out, best, 3);
    out = Put(out, ' ');
    out = Num(out, e.landings);
    out = Put(out, ' ');
    out = Num(out, e.draws);
    return Put(out, '\n');
}

// Judges by the first word alone and skips blanks before it, which the readers do not: " D 1"
// counts as a sprite line here, yet ReadSpriteLine refuses it for its empty first field.
LineKind KindOf(std::string_view line) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return LineKind::Blank;
    const std::string_view first = line.substr(start, line.find_first_of(" \t\r", start) - start);
    if (first == "D") return LineKind::Sprite;
    if (first == "end") return LineKind::End;
    // Whatever is neither of the two words counts as a frame line, so garbage is found out only
    // when ReadFrameLine parses it.
    return LineKind::Frame;
}

bool ReadFrameNumber(std::string_view line, int64_t& frame) {
    // Without a space, find returns npos and the whole line is taken as the number.
    return ToNumber(line.substr(0, line.find(' ')), frame);
}

// Fields go straight into r as they are read, so after a failure it holds a mix of new and old
// values.
bool ReadFrameLine(std::string_view line, FrameLine& r, std::string& why) {
    const auto f = Split(line, ' ');
    if (f.size() != 13) return Fail(why, "a frame line with " + std::to_string(f.size()) + " fields, not 13");
    if (!ToNumber(f[0], r.frame)) return Fail(why, "bad frame number '" + std::string(f[0]) + "'");
    if (!ReadField(f[1], r.state, "state", why) || !ReadField(f[2], r.current, "current", why) ||
        !ReadField(f[3], r.pending, "pending", why) || !ReadField(f[4], r.pace, "pace", why) ||
        !ReadField(f[5], r.column, "column", why) || !ReadField(f[6], r.row, "row", why))
        return false;
    const std::string_view queue = f[7];
    // The check for exactly three characters, each 0 or 1, is what allows the plain indexing and
    // subtraction below: "101" gives 1, 0 and 1.
    if (queue.size() != 3 || queue.find_first_not_of("01") != std::string_view::npos)
        return Fail(why, "bad queue field '" + std::string(queue) + "'");
    r.piece = queue[0] - '0';
    r.next = queue[1] - '0';
    r.afterNext = queue[2] - '0';
    const auto counters = Split(f[8], ',');
    if (counters.size() != 6) return Fail(why, "bad counters field '" + std::string(f[8]) + "'");
    // The pointers stand in the order in which WriteFrameLine lists the counters.
    int32_t* out[6] = {&r.fallCounter,    &r.flipCounter,  &r.gravityCounter,
                       &r.landingCounter, &r.eventCounter, &r.titleCounter};
    for (size_t i = 0; i < 6; ++i)
        if (!ReadField(counters[i], *out[i], "counters", why)) return false;
    if (!ToNumber(f[9], r.draws)) return Fail(why, "bad draws field '" + std::string(f[9]) + "'");
    r.sounds.assign(f[10] == "-" ? std::string_view{} : f[10]);
    if (!ReadBest(f[11], r.best, why)) return false;
    // Only the length is checked, not what the cells contain.
    if (f[12].size() != kBoardChars)
        return Fail(why, "a board of " + std::to_string(f[12].size()) + " characters");
    r.board.assign(f[12]);
    return true;
}

bool ReadSpriteLine(std::string_view line, SpriteLine& s, std::string& why) {
    auto f = Split(line, ' ');
    if (f.empty() || f[0] != "D") return Fail(why, "not a sprite line");
    if (f.size() < 8) return Fail(why, "a sprite line needs 7 numbers");
    // The numbers are gathered here first, so s changes only when the whole line is good.
    int32_t v[7];
    for (size_t i = 0; i < 7; ++i)
        if (!ToNumber(f[i + 1], v[i])) return Fail(why, "bad sprite line");
    if (f.size() > 8) return Fail(why, "bad sprite line");
    s = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    return true;
}

bool ReadEndLine(std::string_view line, EndLine& e, std::string& why) {
    // An old reason must go first, because the test at the end takes an empty why to mean that a
    // plain ToNumber failed.
    why.clear();
    const auto f = Split(line, ' ');
    // Seven parts are the word "end" and its six fields, the three scores being one field: "end
    // 120 3 1 500,300,0 40 9".
    if (f.size() != 7 || f[0] != "end") return Fail(why, "an end line needs 6 fields");
    if (!ToNumber(f[1], e.frames) || !ReadField(f[2], e.state, "state", why) ||
        !ReadField(f[3], e.current, "current", why) || !ReadBest(f[4], e.best, why) ||
        !ReadField(f[5], e.landings, "landings", why) || !ToNumber(f[6], e.draws))
        return Fail(why, why.empty() ? "bad end line" : why);
    // Set only once all fields have been read, so present stays as it was after a failure even
    // though other members may have changed.
    e.present = true;
    return true;
}

}  // namespace trace
