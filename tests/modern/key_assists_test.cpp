// The key assists through the headless back end: Escape's question in play and its answers, and what the
// rules see of Escape with the question on and off.
#include "modern/key_assists.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/ranking.h"
#include "modern/assists.h"
#include "modern/frame_keys.h"
#include "modern/players.h"
#include "platform/dik_codes.h"
#include "platform/player_hooks.h"
#include "platform/players.h"

namespace {

backend::Device* const kDevice = reinterpret_cast<backend::Device*>(0x2000);

// The loop's values the features read, as a game's loop holds them.
int32_t g_state = GameState::Title;
Board g_board{};
Ranking g_ranking{};

class EscapeQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        headless::QueuePlayerKeysForTest(nullptr, 0);
        headless::SetHeldKeysForTest(nullptr, 0);
        modern::AttachPlayerHooks();
        DropPlayerEvents();
        PlayerHooksInUse().frameBegins(kDevice, 0xFF000000);
        g_board.Reset();
        Ask(true);
    }
    void TearDown() override {
        modern::UseKeyAssists({}, {});
        headless::SetHeldKeysForTest(nullptr, 0);
        modern::EndFrame();
    }
    static void Ask(bool on, const modern::ExtraKeyTable& extra = {}) {
        modern::KeyAssistChoices choices;
        choices.escapeAsksFirst = on;
        modern::UseKeyAssists(choices, extra);
    }
    static void InState(int32_t state) {
        g_state = state;
        modern::NoteGamePass(g_state, g_board, g_ranking);
    }
    // Presses key in the game's window, the keys queued for the waits that follow; returns whether the game
    // ends and how many pictures of the players' own were shown meanwhile.
    static std::pair<bool, int64_t> Press(uint8_t key, std::initializer_list<uint8_t> meanwhile) {
        const std::vector<uint8_t> keys(meanwhile);
        headless::QueuePlayerKeysForTest(keys.data(), static_cast<int32_t>(keys.size()));
        const int64_t before = headless::PlayerPrimitivesForTest().playerPictures;
        PlayerEvent event;
        event.code = key;
        backend::PostPlayerEvent(event);
        const bool ends = PumpPlayers();
        EXPECT_FALSE(modern::IsPaused()) << "the question stayed up";
        return {ends, headless::PlayerPrimitivesForTest().playerPictures - before};
    }
    // The frame's snapshot with these keys held, as the rules' first poll of a new frame reads it.
    static std::vector<uint8_t> Snapshot(std::initializer_list<uint8_t> held) {
        const std::vector<uint8_t> codes(held);
        headless::SetHeldKeysForTest(codes.data(), static_cast<int32_t>(codes.size()));
        modern::EndFrame();
        std::vector<uint8_t> state(256);
        EXPECT_TRUE(modern::ReadFrameKeys(nullptr, state.data()));
        return state;
    }
};

TEST_F(EscapeQuestion, InPlayEscapeAsksAndOnlyEscapeAgainEndsTheGame) {
    struct Case {
        const char* what;
        int32_t state;
        bool asks;
        std::initializer_list<uint8_t> answers;
        bool ends;
        int64_t pictures;  // one before each wait
    };
    const Case cases[] = {
        {"falling, Escape again", GameState::Falling, true, {DIK_ESCAPE}, true, 1},
        {"settling, Space plays on", GameState::Settling, true, {DIK_SPACE}, false, 1},
        {"the pace show, an arrow plays on", GameState::Event, true, {DIK_LEFT}, false, 1},
        {"a volume step waits, then Escape", GameState::Flipping, true, {DIK_MINUS, DIK_ESCAPE}, true, 2},
        {"Shift alone waits, then Q plays on", GameState::Falling, true, {DIK_LSHIFT, DIK_Q}, false, 2},
        {"the title ends at once, as it always did", GameState::Title, true, {}, false, 0},
        {"the question turned off", GameState::Falling, false, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ask(c.asks);
        InState(c.state);
        const auto [ends, pictures] = Press(DIK_ESCAPE, c.answers);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(pictures, c.pictures);
    }
}

TEST_F(EscapeQuestion, AKeyThatStandsForEscapeAsksAndAnswersToo) {
    modern::ExtraKeyTable extra{};
    ASSERT_TRUE(modern::AddExtraKey(extra, modern::GameKey::Escape, DIK_Q));
    Ask(true, extra);
    InState(GameState::Falling);
    const auto [ends, pictures] = Press(DIK_Q, {DIK_Q});
    EXPECT_TRUE(ends);
    EXPECT_EQ(pictures, 1);
}

// Escape closes a recording shown at once, as the window's close does.
TEST_F(EscapeQuestion, ARecordingShownIsNeverAsked) {
    InState(GameState::Falling);
    modern::SetReplay([](int64_t, uint8_t state[256]) { std::fill(state, state + 256, uint8_t{0}); }, 10);
    const auto [ends, pictures] = Press(DIK_ESCAPE, {DIK_ESCAPE});
    modern::SetReplay(nullptr, 0);
    EXPECT_TRUE(ends);
    EXPECT_EQ(pictures, 0);
}

// The rules never see Escape in play with the question on (the question stands for it), so a recording ends
// where the game ended; on the title, and with the question off, they see it as the player pressed it.
TEST_F(EscapeQuestion, TheRulesSeeEscapeOnlyWhereItEndsTheGameAtOnce) {
    struct Case {
        const char* what;
        bool asks;
        int32_t state;
        uint8_t seen;
    };
    const Case cases[] = {
        {"in play, asking", true, GameState::Falling, 0},
        {"the pace show, asking", true, GameState::Event, 0},
        {"the title, asking", true, GameState::Title, 0x80},
        {"in play, not asking", false, GameState::Falling, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ask(c.asks);
        InState(c.state);
        EXPECT_EQ(Snapshot({DIK_ESCAPE, DIK_LEFT})[DIK_ESCAPE], c.seen);
        EXPECT_EQ(Snapshot({DIK_ESCAPE, DIK_LEFT})[DIK_LEFT], 0x80) << "another key changed";
        Snapshot({});
    }
}

// Two taps between the disc's reads are two columns: each is seen at one sideways read, in turn; a tap
// waiting on the title is dropped (no disc for it).
TEST_F(EscapeQuestion, EachTapWaitsForItsOwnSidewaysRead) {
    modern::KeyAssistChoices choices;
    choices.everyTap = true;
    modern::UseKeyAssists(choices, {});
    InState(GameState::Falling);
    // Frames as the rules poll them: one poll (the loop's), or two (the disc's sideways step as well).
    const auto frame = [](std::initializer_list<uint8_t> held, int32_t polls) {
        const std::vector<uint8_t> state = Snapshot(held);
        uint8_t again[256];
        for (int32_t p = 1; p < polls; ++p)
            EXPECT_TRUE(modern::ReadFrameKeys(nullptr, again));
        return state[DIK_LEFT] != 0;
    };
    EXPECT_TRUE(frame({DIK_LEFT}, 1)) << "the first tap";
    EXPECT_TRUE(frame({}, 1));
    EXPECT_TRUE(frame({DIK_LEFT}, 1)) << "the second tap";
    EXPECT_TRUE(frame({}, 1));
    EXPECT_TRUE(frame({}, 2)) << "the first tap's read";
    EXPECT_TRUE(frame({}, 1)) << "the second tap is still waiting";
    EXPECT_TRUE(frame({}, 2)) << "the second tap's read";
    EXPECT_FALSE(frame({}, 2)) << "a third column";
    EXPECT_TRUE(frame({DIK_LEFT}, 1));
    InState(GameState::Title);
    EXPECT_FALSE(frame({}, 1)) << "a tap waiting on the title";
    InState(GameState::Falling);
    EXPECT_FALSE(frame({}, 2)) << "the title's tap reached the next game";
}

}  // namespace
