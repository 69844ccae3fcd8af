// The frame-to-frame rules of play, checked on the trace against the keys the script held.
#include "tests/loop/play_rules.h"

#include <random>
#include <sstream>
#include <stdexcept>

namespace simtest {

namespace {

// Checks one step of the game at a time: CheckStep takes two consecutive frames, works out from
// the earlier one and the held keys what the later one must contain, and returns the differences
// as text. An event pace or state is handled first, because it freezes play; otherwise the state
// of the earlier frame selects the falling, flip, settling or title check. These write into one
// shared Report and carry on after a mismatch. The remaining functions supply key scripts and the
// ranking and new-board rules that several checks share.
bool IsEventPace(int32_t pace) {
    return pace == 60 || pace == 110;
}

int Count(const std::string& sounds, char effect) {
    int n = 0;
    for (char c : sounds)
        n += c == effect ? 1 : 0;
    return n;
}

// The board text holds three characters per cell for 8 * 13 = 104 cells, and the first of each
// three is kept. Comparing these ignores changes in the other two, which a full board comparison
// would report.
std::string Kinds(const Frame& f) {
    std::string k;
    for (int i = 0; i < 104; ++i)
        k.push_back(f.board[static_cast<size_t>(i * 3)]);
    return k;
}

bool SameBest(const uint32_t a[3], const uint32_t b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The sum is formed unsigned so that it wraps instead of overflowing a signed value, and a result
// that is not positive becomes 0: 2147483647 + 1 wraps to a negative number and gives 0.
int32_t Transferred(int32_t current, int32_t pending) {
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(pending));
    return sum > 0 ? sum : 0;
}

struct Report {
    std::vector<std::string> problems;
    // A reference, not a copy: the frame must outlive the report.
    const Frame& after;
    void Fail(const std::string& what) {
        problems.push_back("frame " + std::to_string(after.frame) + ": " + what);
    }
    // Both values must have the same type T, which is why callers cast the state constants to int
    // and write int64_t{42}.
    template <typename T>
    void Equal(const T& got, const T& want, const char* what) {
        if (got != want) {
            std::ostringstream s;
            s << what << " is " << got << ", expected " << want;
            Fail(s.str());
        }
    }
};

// The falling step when no event interferes: sideways every sixth call, descent on the timer or on Down.
void CheckFall(const Frame& b, const Frame& a, const HeldKeys& keys, Report& r) {
    const bool sideways = b.fallCounter % 6 == 0;
    int col = b.column;
    const int row = b.row;
    if (sideways) {
        // Right is tried first and Left then starts from the column Right produced. With both
        // held, a disc in column 4 goes to 5 and back to 4, but if column 5 is blocked it ends in
        // 3.
        if (col < 7 && keys.Held(a.frame, kRight) && !b.Occupied(col + 1, row)) ++col;
        if (col > 0 && keys.Held(a.frame, kLeft) && !b.Occupied(col - 1, row)) --col;
    }
    // Without the inner poll, Down is seen as the end of the previous frame left it.
    const bool down = keys.Held(sideways ? a.frame : b.frame, kDown);
    const int32_t counter = b.fallCounter + 1;
    // At pace 0 the timer fires when the counter reaches 121, at pace 100 when it reaches 21. Down
    // causes the descent at once, whatever the counter.
    if (b.pace + counter > 120 || down) {
        r.Equal(a.fallCounter, 0, "fallCounter after a descent or landing");
        // The cell below is looked up in the column after the sideways move, so a disc can slide
        // and land in the same frame.
        if (b.Occupied(col, row + 1)) {
            r.Equal(a.state, static_cast<int>(kFlipping), "state after a landing");
            r.Equal(a.Kind(col, row), 1, "kind of the landed disc");
            r.Equal(a.Face(col, row), 4 * b.piece, "face of the landed disc");
            r.Equal(a.current, b.current, "current at a landing");
            // The k-th captured disc scores k.
            int captured = 0;
            for (int c = 0; c < 8; ++c)
                for (int rr = 0; rr < 13; ++rr)
                    if (b.Occupied(c, rr) && a.Target(c, rr) != b.Target(c, rr)) ++captured;
            // Three captures add 1 + 2 + 3 = 6. The points wait in pending until CheckFlip sees
            // the phase end, so current must not move here.
            r.Equal(a.pending, b.pending + captured * (captured + 1) / 2, "pendingScore after a landing");
        } else {
            r.Equal(a.state, static_cast<int>(kFalling), "state after a descent");
            r.Equal(a.row, row + 1, "pieceRow after a descent");
            r.Equal(a.column, col, "pieceColumn after a descent");
            r.Equal(Kinds(a), Kinds(b), "board while falling");
        }
    } else {
        r.Equal(a.state, static_cast<int>(kFalling), "state while falling");
        r.Equal(a.row, row, "pieceRow without a descent");
        r.Equal(a.column, col, "pieceColumn without a descent");
        r.Equal(a.fallCounter, counter, "fallCounter");
        r.Equal(Kinds(a), Kinds(b), "board while falling");
    }
}

void CheckFlip(const Frame& b, const Frame& a, Report& r) {
    // The counter runs from 0 to 9, and the board may change only in the frame where it wraps to
    // 0.
    const int32_t counter = b.flipCounter + 1 == 10 ? 0 : b.flipCounter + 1;
    r.Equal(a.flipCounter, counter, "flipCounter");
    if (counter != 0) {
        r.Equal(a.board, b.board, "board between flip steps");
        r.Equal(a.state, static_cast<int>(kFlipping), "state between flip steps");
    }
    // The phase ends on the first step that leaves the board as it was, and that same frame moves
    // pending into current. An unchanged board that stays in kFlipping is therefore reported
    // below.
    if (a.state == kSettling) {
        r.Equal(counter, 0, "flipCounter at the end of the flip phase");
        r.Equal(a.board, b.board, "board on the quiet flip step");
        r.Equal(a.current, Transferred(b.current, b.pending), "current after the flip phase");
        r.Equal(a.pending, 0, "pendingScore after the transfer");
    } else {
        r.Equal(a.state, static_cast<int>(kFlipping), "state during the flip phase");
        r.Equal(a.current, b.current, "current during the flip phase");
        r.Equal(a.pending, b.pending, "pendingScore during the flip phase");
        if (counter == 0 && a.board == b.board) r.Fail("a quiet flip step did not end the flip phase");
    }
}

void CheckSettle(const Frame& b, const Frame& a, const HeldKeys& keys, Report& r) {
    const int32_t counter = b.gravityCounter + 1 == 20 ? 0 : b.gravityCounter + 1;
    r.Equal(a.gravityCounter, counter, "gravityCounter");
    r.Equal(b.pending, 0, "pendingScore between settling frames");
    // A quiet settling step draws one number itself, so a restart in the same frame brings the
    // total to at least 1 + 41 = 42.
    const bool restarted = a.draws - b.draws >= 42;  // a new game draws 41 numbers
    if (counter != 0) {
        r.Equal(a.board, b.board, "board between gravity steps");
        r.Equal(a.state, static_cast<int>(kSettling), "state between gravity steps");
        r.Equal(a.current, b.current, "current between gravity steps");
        r.Equal(a.sounds, std::string(), "sounds between gravity steps");
        return;
    }
    if (a.state == kSettling) {
        // A clearing step: k rows together score 400 * k(k + 1) / 2 and play effect 3 k times.
        const int32_t k = Count(a.sounds, '3');
        r.Equal(a.current, Transferred(b.current, 400 * k * (k + 1) / 2), "current after a gravity step");
        r.Equal(a.pending, 0, "pendingScore after the transfer");
        r.Equal(a.landingCounter, b.landingCounter, "landingCounter during settling");
        return;
    }
    // Settling is over: the landing is counted and the next disc enters at the top of column 4.
    r.Equal(a.landingCounter, b.landingCounter + 1, "landingCounter at the end of settling");
    r.Equal(Count(a.sounds, '3'), 0, "row clears on the quiet step");
    // What remains after the new game's 41 draws and the step's own one is ten numbers for each
    // rising row: 21 draws without a restart mean (21 - 1) / 10 = 2 rows.
    const int64_t pushes = ((restarted ? a.draws - 41 : a.draws) - b.draws - 1) / 10;
    r.Equal(static_cast<int64_t>(Count(a.sounds, '0')), pushes, "rising-row sounds");
    // A restart replaces board, score and queue within this frame, so the checks after this block,
    // which compare with the old game, must not run.
    if (restarted) {
        if (!keys.Held(a.frame, kSpace)) r.Fail("a new game started without Space");
        r.Equal(a.state, static_cast<int>(kFalling), "state of the game started as the last ended");
        if (!IsFreshBoard(a)) r.Fail("the new game's board is not four fresh rows");
        uint32_t want[3];
        InsertScore(b.best, static_cast<uint32_t>(b.current), want);
        if (!SameBest(a.best, want)) r.Fail("the ended game's score was not saved at the new game");
        r.Equal(a.current, 0, "current of the new game");
        return;
    }
    r.Equal(a.current, b.current, "current on the quiet step");
    r.Equal(a.column, 4, "pieceColumn of the new disc");
    r.Equal(a.row, 0, "pieceRow of the new disc");
    r.Equal(a.piece, b.next, "the queue moves on");
    r.Equal(a.next, b.afterNext, "the queue moves on");
    // An occupied entry cell ends the game. The score is not ranked at that moment, so best must
    // stay unchanged until Space is pressed.
    r.Equal(a.state, static_cast<int>(a.Occupied(4, 0) ? kTitle : kFalling), "state after settling");
    if (!SameBest(a.best, b.best)) r.Fail("the ranking changed at the end of a game without Space");
    r.Equal(a.pace <= 110 && a.pace >= b.pace, true, "pace grows only");
}

// A title frame draws one number whether or not a game starts; with Space the new game's 41 come
// on top, making 42.
void CheckTitle(const Frame& b, const Frame& a, const HeldKeys& keys, Report& r) {
    r.Equal(a.draws > b.draws, true, "a title frame draws a number");
    if (keys.Held(a.frame, kSpace)) {
        r.Equal(a.state, static_cast<int>(kFalling), "state after Space in the title");
        if (!IsFreshBoard(a)) r.Fail("the new game's board is not four fresh rows");
        uint32_t want[3];
        InsertScore(b.best, static_cast<uint32_t>(b.current), want);
        if (!SameBest(a.best, want)) r.Fail("the last game's score was not saved at Space");
        r.Equal(a.current, 0, "current of a new game");
        r.Equal(a.pace, 0, "pace of a new game");
        r.Equal(a.draws - b.draws, int64_t{42}, "numbers drawn by a title frame that starts a game");
        return;
    }
    // The last game stays on the screen and in current until Space.
    r.Equal(a.state, static_cast<int>(kTitle), "state in the title without Space");
    r.Equal(a.board, b.board, "board in the title");
    r.Equal(a.current, b.current, "current in the title");
    // The three queue values are packed into one number so that a single comparison covers them;
    // this tells them apart as long as each is below 10.
    r.Equal(a.piece * 100 + a.next * 10 + a.afterNext, b.piece * 100 + b.next * 10 + b.afterNext,
            "queue in the title");
    if (!SameBest(a.best, b.best)) r.Fail("the ranking changed in the title without Space");
    r.Equal(a.draws - b.draws, int64_t{1}, "numbers drawn by a title frame");
}

}  // namespace

HeldKeys::HeldKeys(const std::string& scriptText) {
    std::string error;
    // A script that does not parse stops the test here, before frames are compared with the wrong
    // keys.
    if (!formats::ParseKeyScript(scriptText, script_, error)) throw std::runtime_error(error);
}

// The state of the whole keyboard is rebuilt for the asked frame, so calls may come in any order.
// The code indexes a table of 256 entries and must lie in 0 to 255.
bool HeldKeys::Held(int64_t frame, int code) const {
    uint8_t state[256];
    script_.StateAt(frame, state);
    return state[code] != 0;
}

// Comparisons are strict, so an equal score goes below the one it ties with: 5 into 5, 3, 1 gives
// 5, 5, 3, and 1 leaves the list as it is. The arrays must not overlap, because out is written
// while best is still being read.
void InsertScore(const uint32_t best[3], uint32_t c, uint32_t out[3]) {
    out[0] = best[0];
    out[1] = best[1];
    out[2] = best[2];
    if (c > best[0]) {
        out[0] = c;
        out[1] = best[0];
        out[2] = best[1];
    } else if (c > best[1]) {
        out[1] = c;
        out[2] = best[1];
    } else if (c > best[2]) {
        out[2] = c;
    }
}

bool IsFreshBoard(const Frame& f) {
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 13; ++r)
            if (f.Occupied(c, r) != (r >= 9)) return false;
    return f.column == 4 && f.row == 0 && f.pace == 0;
}

std::vector<Hold> DropGame() {
    return {{150, {}}, {1, {kSpace}}, {1400, {kDown}}};
}

std::string RandomScript(uint32_t seed, int runs) {
    // The same seed gives the same script on every platform, because the output of mt19937 is
    // fixed by the C++ standard and the remainder is used instead of a library distribution.
    std::mt19937 rng(seed);
    const std::vector<std::vector<int>> choices = {
        {kDown}, {kDown, kLeft},  {kDown, kRight}, {kLeft},         {kRight},
        {},      {kLeft, kRight}, {kSpace},        {kDown, kSpace}, {kDown, kLeft, kRight},
    };
    std::vector<Hold> holds = {{1, {kSpace}}};
    for (int i = 0; i < runs; ++i) {
        // The length, 1 to 40 frames, is drawn in its own statement so that it comes before the
        // choice of keys. Merging the two draws could change the script a seed stands for.
        const int64_t count = 1 + static_cast<int64_t>(rng() % 40);
        holds.push_back({count, choices[rng() % choices.size()]});
    }
    return ScriptText(holds);
}

std::vector<std::string> CheckStep(const Frame& b, const Frame& a, const HeldKeys& keys) {
    Report r{{}, a};
    if (a.frame != b.frame + 1) r.Fail("frames out of order");
    r.Equal(a.landingCounter >= b.landingCounter, true, "landingCounter only grows");
    // Pace is tested as well as state, since an event can begin from a frame whose state is not
    // yet kEvent. The phase checks are skipped for the whole event.
    if (IsEventPace(b.pace) || b.state == kEvent || a.state == kEvent) {
        // The event: nothing but the mascot moves until the frame that ends it.
        const bool ends = b.eventCounter == 339;
        r.Equal(a.eventCounter, ends ? 0 : b.eventCounter + 1, "eventCounter");
        if (b.eventCounter == 0) r.Equal(Count(a.sounds, '6'), 1, "the event's opening sound");
        if (!ends) {
            r.Equal(a.state, static_cast<int>(kEvent), "state during the event");
            r.Equal(a.fallCounter, b.fallCounter, "fallCounter during the event");
            // Columns stay below 8, so row * 8 + column is different for each cell and one
            // comparison covers both.
            r.Equal(a.row * 8 + a.column, b.row * 8 + b.column, "the falling disc during the event");
            r.Equal(a.current, b.current, "current during the event");
        } else {
            // Both outcomes, 110 to 100 and 60 to 61, leave the event paces; otherwise the next
            // frame would count as an event again.
            r.Equal(a.pace, b.pace == 110 ? 100 : b.pace + 1, "pace after the event");
        }
        return r.problems;
    }
    r.Equal(a.eventCounter, 0, "eventCounter outside the event");
    switch (b.state) {
        case kTitle:
            CheckTitle(b, a, keys, r);
            break;
        case kFalling:
            CheckFall(b, a, keys, r);
            break;
        case kFlipping:
            CheckFlip(b, a, r);
            break;
        case kSettling:
            CheckSettle(b, a, keys, r);
            break;
        default:
            r.Fail("unknown state " + std::to_string(b.state));
    }
    // Space held in a frame that began in play: only a game that ends in this frame starts anew.
    return r.problems;
}

}  // namespace simtest
