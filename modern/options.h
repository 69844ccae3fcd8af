// The options screen: a list of the player's settings, each changed in place with the keyboard or a pad, and
// the five game keys rebound. The screen is a plain state and a layout; the players' features run it over
// the paused game and write every change to the settings file at once.
#pragma once

#include <cstdint>
#include <string>

#include "modern/overlay.h"
#include "modern/setting_table.h"
#include "modern/settings.h"

namespace modern {

// The screen's lines are the settings table's shown rows, then the default keys', today's game's, the help's
// and the way back (modern/setting_table.h: OptionLineOf, kDefaultKeysLine, kDailyLine, kHelpLine, kBackLine,
// kOptionLineCount).
struct OptionsScreen {
    int32_t selected = 0;           // a line
    bool waitingForKey = false;     // the chosen key line waits for the key to bind
    std::string note;               // why the last key could not be bound or taken off; empty: nothing to say
    bool soundUnavailable = false;  // no sound device opened: the volume lines say so
    int32_t chosenKey = 0;          // on a key line, the key that Delete takes off and a swap gives away
    uint8_t swapOffered = 0;        // a key refused as another game key's: pressed again, the two are swapped
    bool dailyOffered = false;      // D starts today's game: today's game's line says so
};

enum class OptionsOutcome : uint8_t { Stay, Changed, Close, OpenHelp, NotMine };

// A key pressed on the options screen, by scan code: Up and Down choose a line, Left and Right change it,
// Enter or Space switches it, Escape or F2 closes the screen. On a key line Left and Right choose one of its
// keys, Backspace or Delete takes that one off (a game key keeps one), Enter waits for a key to add: one that
// another game key has is refused with a swap offered, taken when it is pressed again. Enter on the default
// keys' line binds every game key as the game has it. Changed: settings changed. NotMine: a key the screen
// does not use (the volume keys, say), for the players' features to act on.
OptionsOutcome OptionsKey(OptionsScreen& screen, Settings& settings, uint8_t code);

// The value a line shows, in the language shown: the setting's, or what stands in its place.
std::string OptionValue(const OptionsScreen& screen, const Settings& settings, int32_t line);

// The screen's panel, inside which everything of it lies: the help's.
constexpr int32_t kOptionsLeft = 20;
constexpr int32_t kOptionsTop = 14;
constexpr int32_t kOptionsWidth = 600;
constexpr int32_t kOptionsHeight = 452;

// The screen over the dimmed picture.
void LayoutOptions(Overlay& overlay, const OptionsScreen& screen, const Settings& settings);

// A setting that means nothing where the program runs (the page has no other windows to take keys from) is
// left off the screen: Up and Down pass over its line, and the lines after it move up. Its value in the
// file stays as it is.
void LeaveOutOption(SettingKey key);
bool OptionLeftOut(int32_t line);
// Tests only: every line on the screen again.
void ShowEveryOptionForTest();

}  // namespace modern
