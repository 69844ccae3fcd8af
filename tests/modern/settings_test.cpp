// Each setting read from its text: good values, bad values falling back to the default, and what is written.
#include <gtest/gtest.h>

#include "modern/key_names.h"
#include "modern/setting_table.h"
#include "modern/settings.h"

namespace {

using modern::LoadedSettings;
using modern::ParseSettings;
using modern::SettingKey;
using modern::Settings;
using modern::SettingSource;

using Texts = std::array<std::optional<std::string>, modern::kSettingCount>;

// Parses one text on its own. The other entries stay empty optionals, so they count as missing and
// take their defaults, and any problem reported belongs to the key under test.
LoadedSettings ParseOne(SettingKey key, const std::string& text) {
    Texts texts;
    // The enum value is the array index, so the keys must run from 0 to below kSettingCount.
    texts[static_cast<size_t>(key)] = text;
    return ParseSettings(texts);
}

// One row of the table: the text goes through ParseOne, and the result is formatted again and
// compared with the expected spelling. Writing the value back lets switches, numbers and key lists
// share one check.
struct Case {
    SettingKey key;
    const char* text;
    const char* read;  // the value as written back; null when the text is bad
};

// Rows sit on both sides of a limit where there is one: width 320 is read and 319 is bad, volume
// 10 is read and 11 is bad. Key lists show the normal form: "a, j" becomes "A J", a repeated key
// is kept once, and "return" is written back as "Enter".
const Case kCases[] = {
    {SettingKey::Fullscreen, "on", "on"},
    {SettingKey::Fullscreen, "TRUE", "on"},
    {SettingKey::Fullscreen, "1", "on"},
    {SettingKey::Fullscreen, "no", "off"},
    {SettingKey::Fullscreen, "maybe", nullptr},
    {SettingKey::Fullscreen, "", nullptr},
    {SettingKey::WindowWidth, "1280", "1280"},
    {SettingKey::WindowWidth, "320", "320"},
    {SettingKey::WindowWidth, "319", nullptr},
    {SettingKey::WindowWidth, "16385", nullptr},
    {SettingKey::WindowWidth, "-640", nullptr},
    {SettingKey::WindowWidth, "640px", nullptr},
    {SettingKey::WindowWidth, "99999999999", nullptr},
    {SettingKey::WindowHeight, "240", "240"},
    {SettingKey::WindowHeight, "239", nullptr},
    {SettingKey::IntegerScaling, "On", "on"},
    {SettingKey::IntegerScaling, "2", nullptr},
    {SettingKey::Volume, "0", "0"},
    {SettingKey::Volume, "7", "7"},
    {SettingKey::Volume, "10", "10"},
    {SettingKey::Volume, "11", nullptr},
    {SettingKey::Volume, "loud", nullptr},
    {SettingKey::Volume, "5.5", nullptr},
    {SettingKey::Mute, "yes", "on"},
    {SettingKey::BackgroundKeyboard, "off", "off"},
    {SettingKey::BackgroundKeyboard, "focus", nullptr},
    {SettingKey::Sound, "off", "off"},
    {SettingKey::Sound, "ON", "on"},
    {SettingKey::Sound, "quiet", nullptr},
    {SettingKey::ExtraKeysLeft, "A", "A"},
    {SettingKey::ExtraKeysLeft, "a, j", "A J"},
    {SettingKey::ExtraKeysLeft, "  keypad4\tJ  ", "Keypad4 J"},
    {SettingKey::ExtraKeysLeft, "A A", "A"},
    {SettingKey::ExtraKeysLeft, "", ""},
    {SettingKey::ExtraKeysDown, "S LeftShift return", "S LeftShift Enter"},
    {SettingKey::ExtraKeysSpace, "Enter", "Enter"},
    {SettingKey::ExtraKeysEscape, "Q", "Q"},
    {SettingKey::ExtraKeysLeft, "Q W E R T Y U I", "Q W E R T Y U I"},
    {SettingKey::ExtraKeysLeft, "Q W E R T Y U I O", nullptr},  // more than eight
    {SettingKey::ExtraKeysLeft, "Foo", nullptr},
    {SettingKey::ExtraKeysLeft, "Right", nullptr},    // one of the game's own keys
    {SettingKey::ExtraKeysRight, "Escape", nullptr},  // one of the game's own keys
    {SettingKey::ExtraKeysRight, "P", nullptr},       // pause
    {SettingKey::ExtraKeysRight, "Pause", nullptr},   // pause
    {SettingKey::ExtraKeysRight, "M", nullptr},       // mute
    {SettingKey::ExtraKeysRight, "Equals", nullptr},  // volume
    {SettingKey::ExtraKeysRight, "KeypadPlus", nullptr},
    {SettingKey::ExtraKeysRight, "F11", nullptr},       // fullscreen
    {SettingKey::ExtraKeysRight, "CapsLock", nullptr},  // always reads 0
};

// Runs each row through ParseOne; a null expected text selects the checks for a bad value.
TEST(Settings, EachValueIsReadOrFallsBackToItsDefault) {
    for (const Case& c : kCases) {
        // The loop shares its assertions between rows, so the trace is what tells which row
        // failed.
        SCOPED_TRACE(std::string(modern::SettingName(c.key)) + " = \"" + c.text + "\"");
        const LoadedSettings loaded = ParseOne(c.key, c.text);
        const size_t index = static_cast<size_t>(c.key);
        if (c.read != nullptr) {
            EXPECT_EQ(loaded.source[index], SettingSource::Read);
            EXPECT_TRUE(loaded.problems.empty());
            EXPECT_EQ(modern::FormatSetting(loaded.settings, c.key), c.read);
        } else {
            EXPECT_EQ(loaded.source[index], SettingSource::Bad);
            // ASSERT and not EXPECT, because the next lines index problems[0]. A failure here
            // leaves the whole test, so later rows are not run.
            ASSERT_EQ(loaded.problems.size(), 1u);
            EXPECT_EQ(loaded.problems[0].key, c.key);
            EXPECT_EQ(loaded.problems[0].value, c.text);
            EXPECT_FALSE(loaded.problems[0].why.empty());
            // Comparing the whole struct also catches a value applied in part, such as the first
            // eight keys of a list of nine.
            EXPECT_EQ(loaded.settings, Settings{}) << "a bad value leaves every setting at its default";
        }
    }
}

// Parses with no text at all, then pins the default values themselves.
TEST(Settings, DefaultsAreTheGameAsDesigned) {
    // Missing text is not an error: each source is Missing, not Bad, and no problem is listed.
    const LoadedSettings loaded = ParseSettings(Texts{});
    const Settings defaults;
    EXPECT_EQ(loaded.settings, defaults);
    EXPECT_TRUE(loaded.problems.empty());
    for (const SettingSource source : loaded.source)
        EXPECT_EQ(source, SettingSource::Missing);
    // The literal values are needed because the comparison above has defaults on both sides and
    // would still pass if a default were changed.
    EXPECT_FALSE(defaults.window.fullscreen);
    EXPECT_EQ(defaults.window.width, 640);
    EXPECT_EQ(defaults.window.height, 480);
    EXPECT_FALSE(defaults.window.integerScaling);
    EXPECT_EQ(defaults.volume.level, 10);
    EXPECT_FALSE(defaults.volume.muted);
    EXPECT_FALSE(defaults.backgroundKeyboard) << "keys count only for the game's own window by default";
}

// Left takes A first, so the list "S A" for Down clashes. The whole list is refused, S included,
// which is why Down ends with a count of 0 and not 1.
TEST(Settings, ExtraKeysAreScanCodesAndAKeyServesOneGameKeyOnly) {
    Texts texts;
    texts[static_cast<size_t>(SettingKey::ExtraKeysLeft)] = "A";
    texts[static_cast<size_t>(SettingKey::ExtraKeysRight)] = "D";
    texts[static_cast<size_t>(SettingKey::ExtraKeysDown)] = "S A";  // A already moves left
    const LoadedSettings loaded = ParseSettings(texts);
    const auto& keys = loaded.settings.extraKeys;
    ASSERT_EQ(keys[static_cast<size_t>(modern::GameKey::Left)].count, 1);
    EXPECT_EQ(keys[static_cast<size_t>(modern::GameKey::Left)].codes[0], 30);  // DirectInput A
    ASSERT_EQ(keys[static_cast<size_t>(modern::GameKey::Right)].count, 1);
    EXPECT_EQ(keys[static_cast<size_t>(modern::GameKey::Right)].codes[0], 32);  // DirectInput D
    EXPECT_EQ(keys[static_cast<size_t>(modern::GameKey::Down)].count, 0);
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].key, SettingKey::ExtraKeysDown);
    // The message has to name the game key that already holds A, so that the player can tell which
    // line to change.
    EXPECT_NE(loaded.problems[0].why.find("Left"), std::string::npos) << loaded.problems[0].why;
}

// Takes each code that has a name to that name and back. Two codes sharing one name would fail
// here, since the name can give back only one of them.
TEST(Settings, KeyNamesGoBothWays) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code) {
        const char* name = modern::KeyNameFromCode(static_cast<uint8_t>(code));
        if (name == nullptr) continue;
        EXPECT_EQ(modern::KeyCodeFromName(name), code) << name;
    }
    // Lookups the loop does not make: a name in lower case, the second name "Return" for code 28,
    // and a near miss that must give no code.
    EXPECT_EQ(modern::KeyCodeFromName("keypadenter"), 156);
    EXPECT_EQ(modern::KeyCodeFromName("Return"), 28);
    EXPECT_FALSE(modern::KeyCodeFromName("Enterr").has_value());
    EXPECT_FALSE(modern::KeyCodeFromName("").has_value());
}

// SettingsToWrite compares the values in use with what was loaded, not with the defaults: width
// 800 and the background keyboard switched on differ from the defaults, yet are not listed.
TEST(Settings, OnlyMissingAndChangedSettingsAreWrittenBack) {
    Texts texts;
    texts[static_cast<size_t>(SettingKey::Volume)] = "loud";
    texts[static_cast<size_t>(SettingKey::Fullscreen)] = "off";
    texts[static_cast<size_t>(SettingKey::WindowWidth)] = "800";
    texts[static_cast<size_t>(SettingKey::WindowHeight)] = "600";
    texts[static_cast<size_t>(SettingKey::IntegerScaling)] = "off";
    texts[static_cast<size_t>(SettingKey::Mute)] = "off";
    texts[static_cast<size_t>(SettingKey::BackgroundKeyboard)] = "on";
    // Every later setting as the game writes its default (no extra key, the switches as they come).
    for (size_t i = static_cast<size_t>(SettingKey::ExtraKeysSpace); i < modern::kSettingCount; ++i)
        texts[i] = modern::FormatSetting(Settings{}, static_cast<SettingKey>(i));
    const LoadedSettings loaded = ParseSettings(texts);
    // Nothing changed: only the bad line is written, with the value in use, so that it is named once.
    EXPECT_EQ(modern::SettingsToWrite(loaded, loaded.settings),
              (std::vector<SettingKey>{SettingKey::Volume}));
    // A copy, so that loaded stays as the record of what was read. Volume is now both bad and
    // changed, and must still be listed once.
    Settings now = loaded.settings;
    now.window.fullscreen = true;
    now.volume.level = 4;
    EXPECT_EQ(modern::SettingsToWrite(loaded, now),
              (std::vector<SettingKey>{SettingKey::Fullscreen, SettingKey::Volume}));
    // With a good volume no bad entry is left, so the list must be empty although 7 is not the
    // default of 10.
    texts[static_cast<size_t>(SettingKey::Volume)] = "7";
    const LoadedSettings good = ParseSettings(texts);
    EXPECT_TRUE(modern::SettingsToWrite(good, good.settings).empty()) << "a file read whole is not written";
    // A missing setting is written with its value, so the file shows every setting.
    texts[static_cast<size_t>(SettingKey::Mute)].reset();
    // Mute was "off", which is also its default, so its value is the same as before; being missing
    // is enough to have it listed.
    const LoadedSettings partial = ParseSettings(texts);
    EXPECT_EQ(modern::SettingsToWrite(partial, partial.settings),
              (std::vector<SettingKey>{SettingKey::Mute}));
}

// Each row of the settings' one table: a value other than its default, set through the row, is written as
// the file holds it and read back to the same settings, every other setting left at its default.
TEST(Settings, EveryRowOfTheTableGoesToTheFileAndBack) {
    // Walking the table itself means that a row added later is tested without a change here, as
    // long as its kind has a case below.
    for (const modern::SettingRow& row : modern::kSettingRows) {
        SCOPED_TRACE(row.name);
        // Made afresh for each row, so that one row's change does not carry over into the next.
        Settings changed;
        switch (row.kind) {
            case modern::SettingKind::Switch:
                row.onOff(changed) = !row.onOff(changed);
                break;
            case modern::SettingKind::Whole:
                // Takes the lowest value unless that is already the default, then the highest.
                // Width goes from 640 to 320, so an end of the range is also shown to be accepted.
                row.whole(changed) = row.whole(changed) == row.lowest ? row.highest : row.lowest;
                break;
            case modern::SettingKind::Keys:
                row.keys(changed) = {{30, 36}, 2};  // A and J
                break;
            case modern::SettingKind::Language:
                row.language(changed) = modern::Language::German;
                break;
        }
        // Without this check, a row that left the settings alone would pass the round trip while
        // proving nothing.
        ASSERT_FALSE(changed == Settings{}) << "the row changed nothing";
        Texts texts;
        texts[static_cast<size_t>(row.key)] = modern::FormatSetting(changed, row.key);
        const LoadedSettings loaded = ParseSettings(texts);
        EXPECT_TRUE(loaded.problems.empty());
        // The other texts are missing and parse to defaults, so equality also shows that the row
        // touched no setting but its own.
        EXPECT_TRUE(loaded.settings == changed) << *texts[static_cast<size_t>(row.key)];
        // Made a std::string so that the characters are compared, not two pointers.
        EXPECT_EQ(std::string(modern::SettingName(row.key)), row.name);
    }
}

}  // namespace
