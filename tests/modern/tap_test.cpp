// Every tap counts and the drop that stops at the new disc, in whole games on the headless back end: the
// keys go through the players' frame snapshot as in a window, and a driver taps the arrows at every phase of
// the falling disc's six-frame sideways step, for 1 to 20 frames each.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "game/game_state.h"
#include "loop/main_loop.h"
#include "modern/assists.h"
#include "modern/frame_keys.h"
#include "modern/key_assists.h"
#include "modern/players.h"
#include "platform/dik_codes.h"
#include "platform/player_hooks.h"
#include "tests/support/game_assets.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int32_t kLongestTap = 20;
constexpr int32_t kPhases = 6;
constexpr int32_t kSettleFrames = 14;  // after the release: a tap still waiting is seen within six frames

// One tap: the arrow (chosen as it starts), the frames it is held, and the phase of the disc's fall counter
// it starts at.
struct Tap {
    uint8_t code = 0;
    int32_t frames;
    int32_t phase;
    int32_t moved = 0;   // columns, towards the arrow
    int32_t polled = 0;  // the disc's sideways reads while it was held
};

// Drives a game from the loop's observer: Space, then each tap while a disc falls high on the board; a tap
// that a landing cuts short is made again on the next disc.
class TapDriver {
public:
    explicit TapDriver(std::vector<Tap>& taps) : taps_(taps) {}

    void AfterPass(const FrameView& view) {
        modern::NoteGamePass(view.state, view.board, view.ranking);
        ++frame_;
        const bool falling = view.state == GameState::Falling;
        if (view.state == GameState::Title && started_ && !ended_) ended_ = true;
        if (!started_) {
            Hold(frame_ == 5 ? DIK_SPACE : 0);
            started_ = frame_ == 5;
            return;
        }
        if (next_ >= taps_.size() || ended_) {
            headless::SetPassLimit(headless::PassesBegun());  // the pump closes the window now
            return;
        }
        Tap& tap = taps_[next_];
        switch (phase_) {
            case Phase::Waiting:
                // High on the board, where both neighbours are free, at the phase asked for.
                if (falling && view.board.pieceRow <= 4 && ruleCounters.fallCounter % kPhases == tap.phase) {
                    startColumn_ = view.board.pieceColumn;
                    // Towards the middle: four columns of room, the most a held arrow moves in 20 frames.
                    tap.code = startColumn_ >= 4 ? DIK_LEFT : DIK_RIGHT;
                    held_ = 0;
                    tap.polled = 0;
                    Hold(tap.code);
                    phase_ = Phase::Holding;
                }
                break;
            case Phase::Holding:
                // The pass just run read the arrow in its sideways step when its counter began at a multiple.
                if (lastCounter_ % kPhases == 0) ++tap.polled;
                if (++held_ == tap.frames) {
                    Hold(0);
                    phase_ = Phase::Settling;
                    held_ = 0;
                }
                break;
            case Phase::Settling:
                if (++held_ == kSettleFrames) {
                    const int32_t step = tap.code == DIK_LEFT ? -1 : 1;
                    tap.moved = (view.board.pieceColumn - startColumn_) * step;
                    phase_ = Phase::Waiting;
                    if (falling && !landed_) ++next_;  // else made again on the next disc
                    landed_ = false;
                }
                break;
        }
        if (phase_ != Phase::Waiting && !falling) landed_ = true;
        lastCounter_ = ruleCounters.fallCounter;
    }
    bool Ended() const { return ended_; }

private:
    enum class Phase { Waiting, Holding, Settling };
    static void Hold(uint8_t code) { headless::SetHeldKeysForTest(&code, code != 0 ? 1 : 0); }

    std::vector<Tap>& taps_;
    size_t next_ = 0;
    Phase phase_ = Phase::Waiting;
    int64_t frame_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool landed_ = false;
    int32_t held_ = 0;
    int32_t startColumn_ = 0;
    int32_t lastCounter_ = 0;
};

TapDriver* g_driver = nullptr;

class Taps : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        WriteGameFiles(dir_);
        // The keyboard read as a window's game reads it: through the players' one snapshot per frame (the key
        // assists, the extra keys, the pads), the pump ending each frame.
        modern::AttachPlayerHooks();
    }
    void TearDown() override {
        SetPlayerHooks({});
        headless::SetHeldKeysForTest(nullptr, 0);
        headless::SetPassLimit(0);
        modern::UseKeyAssists({}, {});
        SetLoopObserver({});
        TempDirTest::TearDown();
    }
    // Every length at every phase.
    static std::vector<Tap> AllTaps() {
        std::vector<Tap> taps;
        for (int32_t frames = 1; frames <= kLongestTap; ++frames)
            for (int32_t phase = 0; phase < kPhases; ++phase)
                taps.push_back({0, frames, phase});
        return taps;
    }
    static void Play(std::vector<Tap>& taps, bool everyTap) {
        modern::KeyAssistChoices choices;
        choices.everyTap = everyTap;
        modern::UseKeyAssists(choices, {});
        TapDriver driver(taps);
        g_driver = &driver;
        LoopObserver observer;
        observer.afterPass = [](const FrameView& view) { g_driver->AfterPass(view); };
        SetLoopObserver(observer);
        headless::SetPassLimit(400000);  // far past the taps: a driver that stalls fails, it does not hang
        ASSERT_EQ(WinMain(), 0);
        ASSERT_FALSE(driver.Ended()) << "the game ended before the taps were done";
        g_driver = nullptr;
    }
    // The table the closing note quotes: for each length, the columns moved at each phase.
    static void Print(const std::vector<Tap>& taps, const char* title) {
        std::printf("%s\nframes held: columns moved at phases 0..5\n", title);
        for (int32_t frames = 1; frames <= kLongestTap; ++frames) {
            std::printf("%2d:", frames);
            for (const Tap& tap : taps)
                if (tap.frames == frames) std::printf(" %d", tap.moved);
            std::printf("\n");
        }
    }
};

// Down held from a disc's first frame, through its landing and into the next disc, then let go for a frame
// and pressed again: the rows the next disc fell while Down stayed held, and after the new press.
struct DropRun {
    int32_t heldRows = -1;    // rows the next disc fell in its first 30 frames, Down still held
    int32_t afterPress = -1;  // rows it fell in the 10 frames after Down was let go and pressed again
};

class DropDriver {
public:
    void AfterPass(const FrameView& view) {
        modern::NoteGamePass(view.state, view.board, view.ranking);
        ++frame_;
        const bool falling = view.state == GameState::Falling;
        switch (step_) {
            case 0:  // Space, then Down from the first disc on
                Hold(frame_ == 5 ? DIK_SPACE : (frame_ > 5 ? DIK_DOWN : 0));
                if (frame_ > 5 && falling) step_ = 1;
                break;
            case 1:  // the first disc lands with Down held
                if (!falling) step_ = 2;
                break;
            case 2:  // the next disc
                if (falling) {
                    startRow_ = view.board.pieceRow;
                    count_ = 0;
                    step_ = 3;
                }
                break;
            case 3:
                if (++count_ == 10) {
                    run.heldRows = view.board.pieceRow - startRow_;
                    Hold(0);  // let go for a frame
                    step_ = 4;
                }
                break;
            case 4:
                Hold(DIK_DOWN);
                startRow_ = view.board.pieceRow;
                count_ = 0;
                step_ = 5;
                break;
            case 5:
                if (++count_ == 10) {
                    run.afterPress = view.board.pieceRow - startRow_;
                    Hold(0);
                    step_ = 6;
                }
                break;
            default:
                headless::SetPassLimit(headless::PassesBegun());
                break;
        }
    }
    DropRun run;

private:
    static void Hold(uint8_t code) { headless::SetHeldKeysForTest(&code, code != 0 ? 1 : 0); }
    int64_t frame_ = 0;
    int32_t step_ = 0;
    int32_t startRow_ = 0;
    int32_t count_ = 0;
};

DropDriver* g_dropDriver = nullptr;

TEST_F(Taps, WithTheDropThatStopsDownHeldThroughALandingIsNotTheNextDiscsUntilPressedAgain) {
    for (const bool dropStops : {false, true}) {
        SCOPED_TRACE(dropStops ? "the drop stops" : "as the game always did");
        modern::KeyAssistChoices choices;
        choices.dropStops = dropStops;
        modern::UseKeyAssists(choices, {});
        DropDriver driver;
        g_dropDriver = &driver;
        LoopObserver observer;
        observer.afterPass = [](const FrameView& view) { g_dropDriver->AfterPass(view); };
        SetLoopObserver(observer);
        headless::SetPassLimit(20000);
        ASSERT_EQ(WinMain(), 0);
        g_dropDriver = nullptr;
        // Held on, the original drops the next disc a row a frame; stopped, the pace's timer alone moves it,
        // at most one row in 10 frames, until Down is pressed again.
        if (dropStops) {
            EXPECT_LE(driver.run.heldRows, 1);
            EXPECT_GE(driver.run.afterPress, 5) << "Down pressed again does not drop the disc";
        } else {
            EXPECT_GE(driver.run.heldRows, 5);
        }
    }
}

TEST_F(Taps, WithTheAssistEveryTapOfOneToTwentyFramesMovesTheDiscExactlyOneColumn) {
    std::vector<Tap> taps = AllTaps();
    Play(taps, true);
    Print(taps, "every tap counts: on");
    for (const Tap& tap : taps)
        EXPECT_EQ(tap.moved, 1) << tap.frames << " frames at phase " << tap.phase;
}

TEST_F(Taps, WithoutItATapMovesTheDiscOnceForEachSidewaysReadWhileHeldAsTheGameAlwaysDid) {
    std::vector<Tap> taps = AllTaps();
    Play(taps, false);
    Print(taps, "every tap counts: off");
    int32_t lost = 0;
    for (const Tap& tap : taps) {
        EXPECT_EQ(tap.moved, tap.polled) << tap.frames << " frames at phase " << tap.phase;
        lost += tap.moved == 0 ? 1 : 0;
    }
    EXPECT_GT(lost, 0) << "no short tap was lost: the keys did not reach the rules as they are";
}

}  // namespace
