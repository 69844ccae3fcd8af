// The fixture of the rule tests: a fresh random sequence and counters, recorded sounds.
#include "tests/game/rules_fixture.h"

#include <ostream>

#include "game/random.h"
#include "platform/sound.h"
#include "tests/game/board_picture.h"

namespace {

// Outside the fixture because RecordSound is a free function with no fixture object to reach. The
// list is therefore shared by all rule tests, and SetUp empties it.
std::vector<int32_t> g_sounds;

void RecordSound(int32_t number) {
    g_sounds.push_back(number);
}

}  // namespace

// The game's sequence and the replay must be reset together, since the tests predict draws from
// replay_.
void RulesTest::SetUp() {
    ResetRandomForTest();
    ResetCountersForTest();
    replay_ = ReplayRand{};
    ForgetRecords();
    SetSoundObserver(RecordSound);
}

void RulesTest::TearDown() {
    SetSoundObserver(nullptr);
}

// Each try draws from a fresh copy, so however many numbers wanted takes, the game and the replay
// move on by just one. FAIL leaves this function only; the calling test goes on.
void RulesTest::SkipRandomUntil(const std::function<bool(ReplayRand&)>& wanted) {
    for (int skipped = 0; skipped < 1000000; ++skipped) {
        ReplayRand probe = replay_;
        if (wanted(probe)) return;
        replay_.Next();
        Rand();
    }
    FAIL() << "no place in the first million numbers satisfies the wanted draws";
}

std::vector<int32_t>& RulesTest::Sounds() {
    return g_sounds;
}

void RulesTest::ForgetRecords() {
    g_sounds.clear();
}

// The order of the draws is the rule: eight discs from column 0 on, then the special's kind, then
// its column. The special keeps the face and target of the disc it replaces.
Board ExpectedAfterPushRow(const Board& before, ReplayRand& replay) {
    Board after = before;
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < kRows - 1; ++row) {
            const int32_t to = CellIndex(column, row);
            const int32_t from = CellIndex(column, row + 1);
            after.kind[to] = before.kind[from];
            after.face[to] = before.face[from];
            after.target[to] = before.target[from];
        }
        const int32_t frame = replay.Next() % 2 == 0 ? 4 : 0;
        SetCell(after, column, kRows - 1, CellKind::Plain, frame, frame);
    }
    const int32_t special = replay.Next() % 4 != 0 ? CellKind::Mystery : CellKind::Stone;
    after.kind[CellIndex(replay.Next() % 8, kRows - 1)] = special;
    return after;
}
