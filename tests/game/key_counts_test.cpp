// The key-hold counters of a poll against the counting rule itself (CountKeys over all 256 codes): the poll
// visits only the keys that are down or were counting, and must leave every counter as the rule would.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {

class KeyCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_pKeyboard == nullptr) {
            if (g_hWnd == nullptr) InitWindow("keys");
            InitInput();
        }
        ResetKeyCountsForTest();
    }
    void TearDown() override {
        headless::SetHeldKeysForTest(nullptr, 0);
        ResetKeyCountsForTest();
    }
};

// Polls held sets one after another and compares all 256 counters after each with the rule's own.
void ExpectPollsCountAsTheRule(const std::vector<std::vector<uint8_t>>& polls) {
    int32_t expected[256] = {};
    for (size_t poll = 0; poll < polls.size(); ++poll) {
        const std::vector<uint8_t>& held = polls[poll];
        headless::SetHeldKeysForTest(held.data(), static_cast<int32_t>(held.size()));
        uint8_t state[256] = {};
        for (const uint8_t code : held)
            state[code] = 0x80;
        CountKeys(state, expected);
        UpdateKeys();
        for (int32_t code = 0; code < 256; ++code) {
            ASSERT_EQ(KeyCount(static_cast<uint8_t>(code)), expected[code])
                << "code " << code << ", poll " << poll;
        }
    }
}

TEST_F(KeyCountsTest, AKeyLetGoBesideOthersStillHeldInItsGroupOfEight) {
    // 200 to 207 share a group: Up (200) let go while Left and Right (203, 205) stay; the lock keys never
    // count; the first and last codes.
    ExpectPollsCountAsTheRule({{200, 203, 205},
                               {200, 203, 205},
                               {203, 205},
                               {205},
                               {},
                               {DIK_CAPITAL, DIK_KANA, 0},
                               {DIK_KANJI, 255, 0},
                               {255},
                               {},
                               {}});
}

TEST_F(KeyCountsTest, RandomHeldSetsOverEveryCode) {
    std::mt19937 random(25);
    std::vector<std::vector<uint8_t>> polls;
    std::vector<uint8_t> held;
    for (int32_t poll = 0; poll < 3000; ++poll) {
        // Mostly a few keys changing now and then, as in play; now and then many at once.
        if (random() % 4 == 0) {
            held.clear();
            const uint32_t many = random() % 8 == 0 ? 40 : random() % 4;
            for (uint32_t i = 0; i < many; ++i)
                held.push_back(static_cast<uint8_t>(random() % 256));
        }
        polls.push_back(held);
    }
    ExpectPollsCountAsTheRule(polls);
}

}  // namespace
