// The per-pass checks of the soak: cell layers, compact columns, pace, score, sprites, ranking, the event.
#include "tests/soak/frame_checks.h"

#include <cstdarg>
#include <cstdio>

#include "game/game_state.h"

namespace {

// Checks the main loop one pass at a time against the pass before, stopping at the first fact that
// fails. CheckPass tests the board, the ranges, the ranking and the event, then the landings and
// new games, and stores the state and counters last for the next call. The helpers return null or
// the text Broken put in this shared buffer. ruleCounters is read directly, not through the view,
// so a call belongs right after its pass, with none skipped. CheckRunEnd finally compares the
// landings seen with those settled.
char g_message[256];

const char* Broken(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Never returns null, so callers can return its result directly as a failure. A text longer than
// 255 characters is cut to fit.
const char* Broken(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_message, sizeof g_message, format, args);
    va_end(args);
    return g_message;
}

const char* CheckCells(const Board& b) {
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            const int32_t i = CellIndex(c, r);
            if (b.kind[i] < CellKind::Empty || b.kind[i] > CellKind::Stone)
                return Broken("cell (%d, %d) has the kind %d", c, r, b.kind[i]);
            // The target and face of an empty cell are not checked, so leftovers there are
            // allowed.
            if (b.kind[i] == CellKind::Empty) continue;
            if (b.target[i] != 0 && b.target[i] != 4)
                return Broken("occupied cell (%d, %d) has the target %d, not 0 or 4", c, r, b.target[i]);
            // The target must be one of the two ends, but the face may also be between them, as
            // while a disc turns.
            if (b.face[i] < 0 || b.face[i] > 4)
                return Broken("occupied cell (%d, %d) has the face %d, not 0 to 4", c, r, b.face[i]);
        }
    }
    return nullptr;
}

// Occupied cells form one unbroken run ending at row 12.
const char* CheckCompact(const Board& b) {
    for (int32_t c = 0; c < kColumns; ++c) {
        int32_t r = 0;
        // Skips the empty top of the column; any empty cell after it is a hole. In an empty column
        // r reaches kRows and the second loop does not run.
        while (r < kRows && b.kind[CellIndex(c, r)] == CellKind::Empty)
            ++r;
        for (; r < kRows; ++r)
            if (b.kind[CellIndex(c, r)] == CellKind::Empty)
                return Broken("column %d is not compact: row %d is empty below a disc", c, r);
    }
    return nullptr;
}

// What the new-game steps leave: rows 9 to 12 full with one special disc each, rows 0 to 8 empty.
bool IsFreshGame(const FrameView& view) {
    const Board& b = view.board;
    if (b.pace != 0 || b.pendingScore != 0 || view.ranking.current != 0) return false;
    for (int32_t r = 0; r < kRows; ++r) {
        int32_t occupied = 0;
        int32_t specials = 0;
        for (int32_t c = 0; c < kColumns; ++c) {
            const int32_t k = b.kind[CellIndex(c, r)];
            occupied += k != CellKind::Empty;
            specials += k == CellKind::Mystery || k == CellKind::Stone;
        }
        if (r < 9 && occupied != 0) return false;
        // Each of the four bottom rows needs its own special disc: two in one row and none in
        // another fails, though the total is right.
        if (r >= 9 && (occupied != kColumns || specials != 1)) return false;
    }
    return true;
}

const char* CheckRanking(FrameChecker& checker, const Ranking& ranking) {
    if (ranking.current < 0) return Broken("current score %d is negative", ranking.current);
    // A ranking that was out of order at the first pass is exempt from the order and loss checks;
    // only the current score is tested.
    if (!checker.bestSorted) return nullptr;
    for (int32_t i = 0; i < 3; ++i) {
        if (i > 0 && ranking.best[i - 1] < ranking.best[i])
            return Broken("ranking out of order: %u, %u, %u", ranking.best[0], ranking.best[1],
                          ranking.best[2]);
        // Saving only ever inserts a score, so no place of a sorted ranking can lose points.
        if (ranking.best[i] < checker.best[i])
            return Broken("ranking place %d fell from %u to %u", i + 1, checker.best[i], ranking.best[i]);
        checker.best[i] = ranking.best[i];
    }
    return nullptr;
}

// The pace event: only in state Event, one frame per pass, 340 frames, ending at 61 or 100.
const char* CheckEvent(FrameChecker& checker, const FrameView& view, SoakTally& tally) {
    // Read after the pass, an event of 340 frames shows 1 to 339 and then 0, so 339 is the highest
    // value allowed.
    const int32_t t = ruleCounters.eventCounter;
    const int32_t pace = view.board.pace;
    if (t < 0 || t > 339) return Broken("event frame %d after a pass", t);
    if ((t > 0) != (view.state == GameState::Event))
        return Broken("event frame %d in state %d", t, view.state);
    // A first frame of 1 fits only after a 0, so an event can neither skip or repeat a frame nor
    // restart midway.
    if (t > 0 && t != checker.eventCounter + 1)
        return Broken("event frame went from %d to %d", checker.eventCounter, t);
    if (t == 1) {
        if (pace != 60 && pace != 110) return Broken("a pace event began at pace %d", pace);
        checker.eventPace = pace;
        (pace == 60 ? tally.paceEvents60 : tally.paceEvents110) += 1;
    }
    if (t > 0 && pace != checker.eventPace)
        return Broken("the pace changed from %d to %d during an event", checker.eventPace, pace);
    // The pass that brings the counter from 339 to 0 is where the pace must change: 60 becomes 61,
    // and 110 drops to 100.
    if (t == 0 && checker.eventCounter == 339) {
        const int32_t after = checker.eventPace == 110 ? 100 : 61;
        if (pace != after)
            return Broken("an event at pace %d ended at pace %d, not %d", checker.eventPace, pace, after);
    } else if (t == 0 && checker.eventCounter != 0) {
        return Broken("an event ended after %d frames, not 340", checker.eventCounter);
    }
    return nullptr;
}

}  // namespace

const char* CheckPass(FrameChecker& checker, const FrameView& view, int32_t sprites, SoakTally& tally) {
    const Board& b = view.board;
    const int32_t state = view.state;
    // The first call has no earlier pass, so it starts from the title and takes the landing
    // counter as it stands. Landings counted before then do not matter, and the first difference
    // is 0.
    if (!checker.started) {
        checker.started = true;
        checker.state = GameState::Title;
        checker.landingCounter = ruleCounters.landingCounter;
        checker.firstLandingCounter = ruleCounters.landingCounter;
        const uint32_t* best = view.ranking.best;
        checker.bestSorted = best[0] >= best[1] && best[1] >= best[2];
        for (int32_t i = 0; i < 3; ++i)
            checker.best[i] = best[i];
    }
    ++tally.frames;
    if (state < GameState::Title || state > GameState::Event) return Broken("unknown state %d", state);
    if (const char* why = CheckCells(b)) return why;
    // Holes are tolerated only in Settling; in any other state each column must be compact.
    if (state != GameState::Settling)
        if (const char* why = CheckCompact(b)) return why;
    if (b.pace < 0 || b.pace > 110) return Broken("pace %d outside 0 to 110", b.pace);
    if (sprites > kMaxSpritesPerFrame)
        return Broken("%d sprites drawn, more than %d", sprites, kMaxSpritesPerFrame);
    if (view.titleCounter < 0 || view.titleCounter > 200)
        return Broken("title counter %d outside 0 to 200", view.titleCounter);
    if (b.pieceColumn < 0 || b.pieceColumn >= kColumns || b.pieceRow < 0 || b.pieceRow >= kRows)
        return Broken("falling disc at column %d, row %d", b.pieceColumn, b.pieceRow);
    if (const char* why = CheckRanking(checker, view.ranking)) return why;
    if (const char* why = CheckEvent(checker, view, tally)) return why;

    // A settled landing is counted once, in the pass that leaves Settling.
    const int32_t counted = ruleCounters.landingCounter - checker.landingCounter;
    const bool leftSettling = checker.state == GameState::Settling && state != GameState::Settling;
    // Going from Settling to Falling must move the counter from, say, 7 to 8; staying in Settling
    // must leave it at 7.
    if (counted != (leftSettling ? 1 : 0))
        return Broken("landing counter moved by %d in a pass from state %d to %d", counted, checker.state,
                      state);

    // Counts the entry only, so a disc that stays in Flipping for many passes is one landing.
    if (state == GameState::Flipping && checker.state != GameState::Flipping) ++tally.landings;
    if (state == GameState::Falling && checker.state == GameState::Title && !IsFreshGame(view))
        return Broken("a game started from the title without four fresh rows, pace 0 and score 0");
    // Settling also leads to Falling in ordinary play, so from there a board that is not fresh is
    // no fault and simply is not counted as a game.
    if (state == GameState::Falling &&
        (checker.state == GameState::Title || checker.state == GameState::Settling) && IsFreshGame(view))
        ++tally.games;

    if (b.pace > tally.highestPace) tally.highestPace = b.pace;
    if (sprites > tally.mostSprites) tally.mostSprites = sprites;
    // Stored only now, because the checks above need the values of the pass before. A failed pass
    // returns earlier and leaves these four unchanged.
    checker.state = state;
    checker.pace = b.pace;
    checker.landingCounter = ruleCounters.landingCounter;
    checker.eventCounter = ruleCounters.eventCounter;
    return nullptr;
}

const char* CheckRunEnd(const FrameChecker& checker, const SoakTally& tally) {
    // Every settled landing was seen land; the last landing may still be settling.
    const int64_t settled = checker.landingCounter - checker.firstLandingCounter;
    // A landing is tallied on entering Flipping but settled on leaving Settling, so a run that
    // stops between the two is one short: 41 landings match 40 settled plus 1 in flight.
    const int64_t inFlight =
        checker.state == GameState::Flipping || checker.state == GameState::Settling ? 1 : 0;
    if (settled + inFlight != tally.landings)
        return Broken("%lld landings seen but %lld settled", static_cast<long long>(tally.landings),
                      static_cast<long long>(settled));
    return nullptr;
}
