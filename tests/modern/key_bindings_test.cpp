// The keys of each game key: what can be bound and why not, taking keys off (never a game key's last),
// swapping, and the key state the rules see from a table with own keys taken off.
#include "modern/key_bindings.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/dik_codes.h"

namespace {

using modern::BindRefusal;
using modern::ExtraKeyTable;
using modern::GameKey;

// A game key's number is its place in the table, so table[At(key)] is the entry that holds that
// key's own-key flag.
size_t At(GameKey key) {
    return static_cast<size_t>(key);
}

// The table holds one key of the player's, A for Left, and each row is asked of it as it stands. A
// refusal has to name its exact reason, so WhyNotBound and BindKey are checked together and cannot
// drift apart.
TEST(KeyBindings, EachKeyIsRefusedForItsReasonOrBound) {
    ExtraKeyTable table{};
    ASSERT_TRUE(modern::BindKey(table, GameKey::Left, DIK_A));
    struct Case {
        GameKey key;
        uint8_t code;
        BindRefusal why;
    };
    // The reason depends on who asks as well as on the key: A and the left arrow are TakenByOther
    // for Right but AlreadyHere for Left. A key of the player's and an own key count alike as
    // taken.
    const Case cases[] = {
        {GameKey::Right, DIK_D, BindRefusal::None},
        {GameKey::Right, DIK_LSHIFT, BindRefusal::None},  // Shift is a key like any other
        {GameKey::Right, DIK_A, BindRefusal::TakenByOther},
        {GameKey::Right, DIK_LEFT, BindRefusal::TakenByOther},  // Left's own key
        {GameKey::Right, DIK_ESCAPE, BindRefusal::TakenByOther},
        {GameKey::Left, DIK_A, BindRefusal::AlreadyHere},
        {GameKey::Left, DIK_LEFT, BindRefusal::AlreadyHere},
        {GameKey::Right, DIK_LCONTROL, BindRefusal::ChordKey},
        {GameKey::Right, DIK_RCONTROL, BindRefusal::ChordKey},
        {GameKey::Right, DIK_LMENU, BindRefusal::ChordKey},
        {GameKey::Right, DIK_RMENU, BindRefusal::ChordKey},
        {GameKey::Right, DIK_LWIN, BindRefusal::ChordKey},
        {GameKey::Right, DIK_RWIN, BindRefusal::ChordKey},
        {GameKey::Right, DIK_P, BindRefusal::PlayersKey},
        {GameKey::Right, DIK_F1, BindRefusal::PlayersKey},
        {GameKey::Right, DIK_M, BindRefusal::PlayersKey},
        {GameKey::Right, DIK_CAPITAL, BindRefusal::NeverRead},
        {GameKey::Right, 0, BindRefusal::NoName},
        {GameKey::Right, DIK_APPS, BindRefusal::NoName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.code});
        EXPECT_EQ(modern::WhyNotBound(table, c.key, c.code), c.why);
        // The bind is tried on a copy, so D given to Right in the first row is not there for the
        // later rows, and their order does not matter.
        ExtraKeyTable after = table;
        EXPECT_EQ(modern::BindKey(after, c.key, c.code), c.why == BindRefusal::None);
        if (c.why != BindRefusal::None) {
            EXPECT_EQ(after, table) << "a refused key changed the table";
        } else {
            EXPECT_EQ(modern::OwnerOf(after, c.code), c.key);
        }
    }
    // The starting table has to come out of the loop unchanged: the lookup finds a key of the
    // player's and an own key alike, and gives no owner for D, which was bound in a copy alone.
    EXPECT_EQ(modern::OwnerOf(table, DIK_A), GameKey::Left);
    EXPECT_EQ(modern::OwnerOf(table, DIK_LEFT), GameKey::Left);
    EXPECT_FALSE(modern::OwnerOf(table, DIK_D).has_value());
}

TEST(KeyBindings, AGameKeyKeepsOneKeyAndItsOwnKeyTakenOffIsFreeForAnother) {
    ExtraKeyTable table{};
    EXPECT_FALSE(modern::UnbindKey(table, GameKey::Escape, DIK_ESCAPE)) << "Escape was left without a key";
    ASSERT_TRUE(modern::BindKey(table, GameKey::Escape, DIK_Q));
    // The order counts: Q has to be bound first, because taking off the last key is refused, as
    // the fresh table showed above.
    ASSERT_TRUE(modern::UnbindKey(table, GameKey::Escape, DIK_ESCAPE));
    EXPECT_FALSE(modern::OwnerOf(table, DIK_ESCAPE).has_value());
    // With the own key off, Q is the last one, and it is held as firmly as the own key was: the
    // rule goes by how many keys are left, not by their kind.
    EXPECT_FALSE(modern::UnbindKey(table, GameKey::Escape, DIK_Q)) << "Escape's last key was taken off";
    // Escape's own key may now serve Space; given back to Escape, it is its own key again.
    ASSERT_TRUE(modern::BindKey(table, GameKey::Space, DIK_ESCAPE));
    EXPECT_EQ(modern::OwnerOf(table, DIK_ESCAPE), GameKey::Space);
    EXPECT_TRUE(modern::IsPlayableTable(table));
    // Space has to let go before Escape can take the key back, since a key with another owner is
    // refused. Space still has its own key, so this is not its last.
    ASSERT_TRUE(modern::UnbindKey(table, GameKey::Space, DIK_ESCAPE));
    ASSERT_TRUE(modern::BindKey(table, GameKey::Escape, DIK_ESCAPE));
    // Binding a game key's own code clears the flag instead of adding a second entry, so the count
    // is two: Escape and Q.
    EXPECT_FALSE(table[At(GameKey::Escape)].ownKeyOff);
    EXPECT_EQ(modern::KeysOf(table, GameKey::Escape).count, 2);
    EXPECT_EQ(modern::KeysOf(table, GameKey::Escape).codes[0], DIK_ESCAPE) << "the own key is shown first";
    // Eight keys of the player's beside the own key, and no more.
    ExtraKeyTable full{};
    for (uint8_t code : {DIK_Q, DIK_W, DIK_E, DIK_R, DIK_T, DIK_Y, DIK_U, DIK_I})
        ASSERT_TRUE(modern::BindKey(full, GameKey::Down, code));
    EXPECT_EQ(modern::WhyNotBound(full, GameKey::Down, DIK_O), BindRefusal::Full);
}

// A swap names the game key, the key it gives and the key it wants; the other game key is found as
// the owner of the wanted one.
TEST(KeyBindings, ASwapExchangesTheTwoKeysAndEachGameKeyKeepsAsManyKeys) {
    struct Case {
        const char* what;
        uint8_t mine;  // of Left
        uint8_t code;  // of Right
        bool leftOwnOff, rightOwnOff;
    };
    // The flag goes up where an own key is given away. In the second row Left gives its arrow for
    // D: Left then holds A and D with its own key off, while Right keeps its own arrow and gains
    // Left's.
    const Case cases[] = {
        {"own key for own key", DIK_LEFT, DIK_RIGHT, true, true},
        {"own key for an extra key", DIK_LEFT, DIK_D, true, false},
        {"extra key for own key", DIK_A, DIK_RIGHT, false, true},
        {"extra key for extra key", DIK_A, DIK_D, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtraKeyTable table{};
        ASSERT_TRUE(modern::BindKey(table, GameKey::Left, DIK_A));
        ASSERT_TRUE(modern::BindKey(table, GameKey::Right, DIK_D));
        ASSERT_TRUE(modern::SwapKeys(table, GameKey::Left, c.mine, c.code));
        EXPECT_EQ(modern::OwnerOf(table, c.code), GameKey::Left);
        EXPECT_EQ(modern::OwnerOf(table, c.mine), GameKey::Right);
        EXPECT_EQ(modern::KeysOf(table, GameKey::Left).count, 2);
        EXPECT_EQ(modern::KeysOf(table, GameKey::Right).count, 2);
        EXPECT_EQ(table[At(GameKey::Left)].ownKeyOff, c.leftOwnOff);
        EXPECT_EQ(table[At(GameKey::Right)].ownKeyOff, c.rightOwnOff);
        EXPECT_TRUE(modern::IsPlayableTable(table));
        // Swapped back, the table is as it was.
        ASSERT_TRUE(modern::SwapKeys(table, GameKey::Left, c.code, c.mine));
        // The table to compare with is built by the same two binds. The codes are compared in
        // their order, so a swap back has to restore the places as well as the keys.
        ExtraKeyTable before{};
        modern::BindKey(before, GameKey::Left, DIK_A);
        modern::BindKey(before, GameKey::Right, DIK_D);
        EXPECT_EQ(modern::KeysOf(table, GameKey::Left).codes, modern::KeysOf(before, GameKey::Left).codes);
    }
    ExtraKeyTable table{};
    EXPECT_FALSE(modern::SwapKeys(table, GameKey::Left, DIK_LEFT, DIK_D)) << "D belongs to no game key";
    EXPECT_FALSE(modern::SwapKeys(table, GameKey::Left, DIK_RIGHT, DIK_DOWN)) << "Right is not Left's";
}

// Whatever a player does on the options screen, every game key keeps a key and a key serves one game key.
TEST(KeyBindings, AnyRunOfBindsTakingsOffAndSwapsLeavesAPlayableTable) {
    // The seed is fixed and the generator's numbers are set by the standard, so a failure at some
    // step comes again at the same step.
    std::mt19937 random(7);
    // Own keys are mixed with a few letters. With so few codes, steps often meet a key that
    // already has an owner, so refusals are exercised as well as changes.
    const uint8_t codes[] = {DIK_SPACE, DIK_ESCAPE, DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_A,
                             DIK_S,     DIK_D,      DIK_Q,    DIK_J,     DIK_K,    DIK_L};
    ExtraKeyTable table{};
    for (int32_t step = 0; step < 20000; ++step) {
        const auto key = static_cast<GameKey>(random() % modern::kGameKeyCount);
        const uint8_t code = codes[random() % std::size(codes)];
        switch (random() % 3) {
            case 0:
                // The results of the steps are ignored on purpose: a refusal is a fair outcome,
                // and the table has to be playable after it too.
                modern::BindKey(table, key, code);
                break;
            case 1:
                modern::UnbindKey(table, key, code);
                break;
            default: {
                const modern::BoundKeys mine = modern::KeysOf(table, key);
                // The remainder needs a count above zero. It has one because a fresh table has the
                // own keys, and the assertion below ends the run as soon as a table is no longer
                // playable.
                modern::SwapKeys(table, key, mine.codes[random() % static_cast<uint32_t>(mine.count)], code);
                break;
            }
        }
        ASSERT_TRUE(modern::IsPlayableTable(table)) << "after step " << step;
    }
}

TEST(KeyBindings, TheRulesSeeEachGameKeyDownWhenOneOfItsKeysIsDown) {
    // Nothing rebound: every byte as the keyboard gave it.
    std::mt19937 random(3);
    for (int32_t trial = 0; trial < 200; ++trial) {
        uint8_t state[256], before[256];
        // About a third of the bytes have the high bit, which means down; the others are 0 or 1. A
        // table without changes must pass the low bit through too, not tidy it to 0.
        for (uint8_t& byte : state)
            byte = static_cast<uint8_t>(random() % 3 == 0 ? 0x80 : random() % 2);
        std::copy(std::begin(state), std::end(state), before);
        modern::ApplyExtraKeys(ExtraKeyTable{}, state);
        ASSERT_TRUE(std::equal(std::begin(state), std::end(state), before));
    }
    // Escape's end given to Q, Escape's own key given to Space, Left's own key taken off for A.
    ExtraKeyTable table{};
    ASSERT_TRUE(modern::BindKey(table, GameKey::Escape, DIK_Q));
    ASSERT_TRUE(modern::UnbindKey(table, GameKey::Escape, DIK_ESCAPE));
    ASSERT_TRUE(modern::BindKey(table, GameKey::Space, DIK_ESCAPE));
    ASSERT_TRUE(modern::BindKey(table, GameKey::Left, DIK_A));
    ASSERT_TRUE(modern::UnbindKey(table, GameKey::Left, DIK_LEFT));
    struct Case {
        uint8_t pressed;
        uint8_t seen;  // the one game key the rules see down, 0 for none
    };
    // Each key is translated once. Q gives Escape, and that result must not be read again as the
    // real Escape key, which now serves Space. The left arrow serves nobody, so no game key is
    // down.
    for (const Case& c : {Case{DIK_ESCAPE, DIK_SPACE}, Case{DIK_Q, DIK_ESCAPE}, Case{DIK_SPACE, DIK_SPACE},
                          Case{DIK_LEFT, 0}, Case{DIK_A, DIK_LEFT}, Case{DIK_RIGHT, DIK_RIGHT}}) {
        SCOPED_TRACE(int{c.pressed});
        uint8_t state[256] = {};
        state[c.pressed] = 0x80;
        modern::ApplyExtraKeys(table, state);
        for (const uint8_t game : modern::kGameKeyCodes)
            EXPECT_EQ(state[game], game == c.seen ? 0x80 : 0) << "game key " << int{game};
    }
}

}  // namespace
