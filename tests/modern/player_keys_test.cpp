// The player's keys: one table by scan code, which both the window's key handling and the settings' check
// of extra keys read, so that the key that acts is the key that cannot be bound, on every layout.
#include "modern/player_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "modern/key_names.h"
#include "modern/settings.h"
#include "platform/dik_codes.h"

namespace {

using modern::PlayerAction;

TEST(PlayerKeys, EachKeyByItsScanCodeAndModifiers) {
    struct Case {
        uint8_t code;
        bool alt, other, repeat;
        PlayerAction action;
    };
    const Case cases[] = {
        {DIK_P, false, false, false, PlayerAction::Pause},
        {DIK_PAUSE, false, false, false, PlayerAction::Pause},
        {DIK_P, false, false, true, PlayerAction::None},  // a held P does not pause and resume again
        {DIK_P, false, true, false, PlayerAction::None},  // Ctrl+P belongs to someone else
        {DIK_P, true, false, false, PlayerAction::None},  // so does Alt+P
        {DIK_M, false, false, false, PlayerAction::Mute},
        {DIK_M, false, false, true, PlayerAction::None},
        {DIK_MINUS, false, false, false, PlayerAction::Quieter},
        {DIK_MINUS, false, false, true, PlayerAction::Quieter},  // held, the volume keeps stepping
        {DIK_SUBTRACT, false, false, false, PlayerAction::Quieter},
        {DIK_EQUALS, false, false, false, PlayerAction::Louder},
        {DIK_ADD, false, false, true, PlayerAction::Louder},
        {DIK_F11, false, false, false, PlayerAction::Fullscreen},
        {DIK_F11, false, true, false, PlayerAction::Fullscreen},
        {DIK_F11, false, false, true, PlayerAction::None},
        {DIK_F1, false, false, false, PlayerAction::Help},
        {DIK_F1, false, false, true, PlayerAction::None},
        {DIK_F1, false, true, false, PlayerAction::None},
        {DIK_F2, false, false, false, PlayerAction::Options},
        {DIK_F2, false, false, true, PlayerAction::None},
        {DIK_RETURN, true, false, false, PlayerAction::Fullscreen},
        {DIK_NUMPADENTER, true, false, false, PlayerAction::Fullscreen},
        {DIK_RETURN, false, false, false, PlayerAction::None},
        {DIK_SPACE, false, false, false, PlayerAction::None},
        {DIK_LEFT, false, false, false, PlayerAction::None},
        {16, false, false, false, PlayerAction::None},  // Q: nothing of the player's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int{c.code} << " alt " << c.alt << " other " << c.other
                                        << " repeat " << c.repeat);
        EXPECT_EQ(modern::ActionOfKey(c.code, c.alt, c.other, c.repeat), c.action);
    }
}

// A key acts in the window exactly when it is kept from the extra keys: for every scan code, and for every
// key the settings can name, the check and the action agree.
TEST(PlayerKeys, TheKeysThatActAreTheKeysThatCannotBeBound) {
    for (int code = 1; code < 256; ++code) {
        const auto c = static_cast<uint8_t>(code);
        const bool acts = modern::ActionOfKey(c, false, false, false) != PlayerAction::None;
        EXPECT_EQ(modern::IsPlayerKey(c), acts) << "code " << code;
        const char* name = modern::KeyNameFromCode(c);
        if (name == nullptr) continue;
        std::array<std::optional<std::string>, modern::kSettingCount> texts{};
        texts[static_cast<size_t>(modern::SettingKey::ExtraKeysLeft)] = name;
        const modern::LoadedSettings loaded = modern::ParseSettings(texts);
        const bool keptForPlayer =
            !loaded.problems.empty() && loaded.problems[0].why.find("kept for pause") != std::string::npos;
        EXPECT_EQ(keptForPlayer, acts) << name;
    }
}

}  // namespace
