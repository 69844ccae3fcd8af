// A game played with every key assist on (Escape asks first, every tap counts, the drop stops at the new
// disc), recorded as the game records it (the frame's keys as the rules saw them), then replayed with every
// assist off: the replay is the same game, pass for pass. The player's keys come from a fixed script on the
// headless back end, through the players' one snapshot per frame as in a window; the script taps the arrows
// for 1 to 20 frames, holds Down through landings and presses Escape in play, so that each assist changes
// what the rules see.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "formats/key_script.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/random.h"
#include "loop/main_loop.h"
#include "modern/assists.h"
#include "modern/frame_keys.h"
#include "modern/key_assists.h"
#include "modern/players.h"
#include "modern/replay_file.h"
#include "modern/replay_recorder.h"
#include "platform/dik_codes.h"
#include "platform/keyboard.h"
#include "platform/player_hooks.h"
#include "tests/support/game_assets.h"
#include "tests/support/scratch_dir.h"

namespace {

const headless::KeyScript* g_recorded = nullptr;  // the recording being replayed

// What one pass left of the game: enough that two runs agreeing on every pass played the same game.
struct PassDigest {
    int32_t state, score, pending, pace, column, row;
    uint64_t cells;  // the kind and face layers, hashed
    bool operator==(const PassDigest&) const = default;
};

PassDigest DigestOf(const FrameView& view) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof view.board.kind / sizeof view.board.kind[0]; ++i) {
        hash = (hash ^ static_cast<uint64_t>(view.board.kind[i])) * 1099511628211ull;
        hash = (hash ^ static_cast<uint64_t>(view.board.face[i])) * 1099511628211ull;
    }
    return {view.state,
            view.ranking.current,
            view.board.pendingScore,
            view.board.pace,
            view.board.pieceColumn,
            view.board.pieceRow,
            hash};
}

// The player's keys, frame by frame, as a player presses them: Space, then turns of a tap of an arrow (1 to
// 20 frames, Left and Right in turn), now and then Down held for 90 frames (through a landing, into the next
// disc) and Escape pressed while a disc falls; Space for a new game whenever one ended. What was pressed is
// kept as a key script.
class Player {
public:
    Player() {
        const auto hold = [this](int32_t count, uint8_t code) { plan_.push_back({count, code}); };
        hold(10, 0);
        hold(3, DIK_SPACE);
        hold(30, 0);
        for (int32_t turn = 0; turn < 160; ++turn) {
            hold(turn % 20 + 1, turn % 2 == 0 ? DIK_LEFT : DIK_RIGHT);
            hold(5 + (turn * 7) % 17, 0);
            if (turn % 6 == 5) hold(90, DIK_DOWN);
            if (turn % 9 == 4) hold(2, DIK_ESCAPE);
            hold(3, 0);
        }
        pressed_.Append(1, nullptr, 0);  // the first frame, before the first pass
    }
    // After each pass: the keys of the next frame. False when the plan is played out.
    bool AfterPass(const FrameView& view) {
        if (next_ == plan_.size()) return false;
        uint8_t code = plan_[next_].code;
        if (code == DIK_ESCAPE && view.state != GameState::Falling)
            code = 0;  // Escape on the title ends it all
        if (view.state == GameState::Title && next_ > 2) code = DIK_SPACE;
        if (++done_ == plan_[next_].count) {
            ++next_;
            done_ = 0;
        }
        headless::SetHeldKeysForTest(&code, code != 0 ? 1 : 0);
        pressed_.Append(1, &code, code != 0 ? 1 : 0);
        return true;
    }
    const headless::KeyScript& Pressed() const { return pressed_; }
    bool Done() const { return next_ == plan_.size(); }

private:
    struct Hold {
        int32_t count;
        uint8_t code;
    };
    std::vector<Hold> plan_;
    size_t next_ = 0;
    int32_t done_ = 0;
    headless::KeyScript pressed_;
};

class AssistedReplay : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        WriteGameFiles(dir_);
        modern::AttachPlayerHooks();
    }
    void TearDown() override {
        SetPlayerHooks({});
        headless::SetKeyScript(nullptr);
        headless::SetPassLimit(0);
        modern::SetReplay(nullptr, 0);
        modern::UseKeyAssists({}, {});
        SetLoopObserver({});
        TempDirTest::TearDown();
    }

    // One whole run from a fresh start of the rules, its passes' digests kept: played by player (null: the
    // keys come from elsewhere) until its plan ends, or for passes; recorder, when not null, gets the keys of
    // every frame as the game's recording does.
    static std::vector<PassDigest> Run(int64_t passes, Player* player, ReplayRecorder* recorder) {
        ResetRandomForTest();
        ResetCountersForTest();
        ResetKeyCountsForTest();
        std::filesystem::remove("Karvun.dat");
        static std::vector<PassDigest>* digests;
        static ReplayRecorder* recording;
        static Player* playing;
        std::vector<PassDigest> kept;
        digests = &kept;
        recording = recorder;
        playing = player;
        LoopObserver observer;
        observer.afterPass = [](const FrameView& view) {
            modern::NoteGamePass(view.state, view.board, view.ranking);
            if (recording != nullptr) recording->AddFrame(modern::FrameKeys());
            digests->push_back(DigestOf(view));
            if (playing != nullptr && !playing->AfterPass(view))
                headless::SetPassLimit(headless::PassesBegun());  // the pump closes the window now
        };
        SetLoopObserver(observer);
        headless::SetPassLimit(headless::PassesBegun() + passes);
        EXPECT_EQ(WinMain(), 0);
        SetLoopObserver({});
        return kept;
    }
};

TEST_F(AssistedReplay, ARecordingMadeWithEveryKeyAssistOnReplaysWithThemOffToTheSameGame) {
    // Played with every key assist on, and recorded.
    modern::KeyAssistChoices all;
    all.escapeAsksFirst = true;
    all.everyTap = true;
    all.dropStops = true;
    modern::UseKeyAssists(all, {});
    Player player;
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open("assisted.keys", error)) << error;
    const std::vector<PassDigest> played = Run(1000000, &player, &recorder);
    ASSERT_TRUE(recorder.Close(error)) << error;
    headless::SetHeldKeysForTest(nullptr, 0);
    const int64_t frames = static_cast<int64_t>(played.size());
    ASSERT_TRUE(player.Done()) << "the game ended before the player's plan was played out";

    // The recording holds what the rules saw, not what was pressed: each assist changed some frames.
    headless::KeyScript recorded;
    ASSERT_EQ(LoadReplay("assisted.keys", recorded, error), frames) << error;
    int64_t escapeTaken = 0, tapsLengthened = 0, downHeldBack = 0;
    for (int64_t frame = 0; frame < frames; ++frame) {
        uint8_t pressed[256], seen[256];
        player.Pressed().StateAt(frame, pressed);
        recorded.StateAt(frame, seen);
        escapeTaken += pressed[DIK_ESCAPE] != 0 && seen[DIK_ESCAPE] == 0 ? 1 : 0;
        tapsLengthened +=
            pressed[DIK_LEFT] == 0 && pressed[DIK_RIGHT] == 0 && (seen[DIK_LEFT] != 0 || seen[DIK_RIGHT] != 0)
                ? 1
                : 0;
        downHeldBack += pressed[DIK_DOWN] != 0 && seen[DIK_DOWN] == 0 ? 1 : 0;
    }
    EXPECT_GT(escapeTaken, 0) << "Escape in play reached the rules";
    EXPECT_GT(tapsLengthened, 0) << "no tap waited for the disc's sideways read";
    EXPECT_GT(downHeldBack, 0) << "no Down held through a landing was held back";

    // Replayed with every assist off: the same game, pass for pass, to the same end.
    modern::UseKeyAssists({}, {});
    g_recorded = &recorded;
    modern::SetReplay([](int64_t frame, uint8_t state[256]) { g_recorded->StateAt(frame, state); }, frames);
    const std::vector<PassDigest> replayed = Run(frames + 1000, nullptr, nullptr);  // its end closes it
    modern::SetReplay(nullptr, 0);
    ASSERT_EQ(replayed.size(), played.size()) << "the replay did not end where the recording does";
    for (size_t pass = 0; pass < played.size(); ++pass)
        ASSERT_EQ(replayed[pass], played[pass]) << "the replay left the recorded game at pass " << pass;
    int32_t landings = 0, games = 0;
    for (size_t pass = 1; pass < played.size(); ++pass) {
        landings += played[pass].state == GameState::Flipping && played[pass - 1].state == GameState::Falling;
        games += played[pass].state == GameState::Falling && played[pass - 1].state == GameState::Title;
    }
    EXPECT_GE(landings, 20) << "too short a game to show anything";
    std::printf(
        "%lld frames, %d games, %d landings, last score %d; Escape taken from %lld frames, taps "
        "lengthened by %lld, Down held back for %lld\n",
        static_cast<long long>(frames), games, landings, played.back().score,
        static_cast<long long>(escapeTaken), static_cast<long long>(tapsLengthened),
        static_cast<long long>(downHeldBack));

    // The keys as pressed, with the assists off, play another game: the equality above is the recording's
    // doing, not a game that the assists left alone.
    headless::SetKeyScript(&player.Pressed());
    const std::vector<PassDigest> unassisted = Run(frames, nullptr, nullptr);
    headless::SetKeyScript(nullptr);
    EXPECT_NE(unassisted, played) << "the assists changed nothing of the game";
}

}  // namespace
