// The names a player writes for keys in the settings file, and the DirectInput scan codes they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace modern {

// The scan code of a key name, ignoring case ("A", "f5", "Keypad4", "LeftShift"); nothing for an unknown
// name.
std::optional<uint8_t> KeyCodeFromName(std::string_view name);

// The name the settings file uses for a scan code; null for a code that has no name.
const char* KeyNameFromCode(uint8_t code);

}  // namespace modern
