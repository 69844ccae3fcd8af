// The pace after each settled landing, rising rows, the pace event and the mascot's mood.
#include "game/board.h"
#include "game/game_files.h"
#include "game/random.h"
#include "platform/sound.h"

namespace {

constexpr int32_t kEventLength = 340;
constexpr int32_t kFirstEventPace = 60;
constexpr int32_t kTopPace = 110;
constexpr int32_t kSlowGrowthPace = 100;

bool RowHasDisc(const Board& b, int32_t r) {
    for (int32_t c = 0; c < kColumns; ++c)
        if (b.kind[CellIndex(c, r)] != CellKind::Empty) return true;
    return false;
}

// The scene opens through event frames 1, 2, 3, holds, and closes through 3, 2, 1.
MascotPicture EventPicture(int32_t t) {
    if (t < 60) return {MascotPicture::Event, t / 20 + 1};
    if (t <= 280) return {MascotPicture::Hold, 0};
    return {MascotPicture::Event, (kEventLength - t) / 20 + 1};
}

}  // namespace

void Board::StepPace() {
    const int32_t n = ++ruleCounters.landingCounter;  // runs on from one game into the next

    // One push at most, however many columns are low.
    for (int32_t c = 0; c < kColumns; ++c) {
        if (kind[CellIndex(c, 10)] == CellKind::Empty) {
            PushRow();
            PlaySoundEffect(RowRisesSound);
            break;
        }
    }

    if (pace < kSlowGrowthPace) {
        if (n % 2 == 0) ++pace;
    } else if (n % 5 == 0) {
        ++pace;
    }

    // In addition to the push for a low column: one landing can raise two rows.
    if (n % 8 == 0) {
        PushRow();
        PlaySoundEffect(RowRisesSound);
    }
}

MascotStep Board::StepMascot() {
    if (pace == kFirstEventPace || pace == kTopPace) {
        if (ruleCounters.eventCounter == 0) PlaySoundEffect(EventBeginsSound);
        const int32_t t = ++ruleCounters.eventCounter;
        const MascotPicture picture = EventPicture(t);
        if (t >= 60 && t <= 280 && t % 10 == 0) {
            // Both numbers are drawn whatever the cell holds; only a Plain disc is planted.
            const int32_t c = Rand() % 8;
            const int32_t r = Rand() % 13;
            const int32_t i = CellIndex(c, r);
            if (kind[i] == CellKind::Plain) {
                kind[i] = CellKind::Mystery;
                PlaySoundEffect(DiscPlantedSound);
            }
        }
        if (t == kEventLength) {
            ruleCounters.eventCounter = 0;
            pace = pace == kTopPace ? kSlowGrowthPace : pace + 1;
            return {picture, false};
        }
        return {picture, true};
    }

    int32_t mood = 0;
    if (RowHasDisc(*this, 3)) {
        mood = 2;
    } else if (RowHasDisc(*this, 6)) {
        mood = 1;
    }
    return {{MascotPicture::Mood, mood}, false};
}
