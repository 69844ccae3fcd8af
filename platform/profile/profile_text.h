// The text of a profile file: finding a key's value and setting one, the same bytes on every system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Finds key in section of a profile file's bytes and stores its value in value, outer quotes removed and cut
// at a NUL. A file that starts with the UTF-16LE byte-order mark is read as UTF-16 and its value handed back
// as UTF-8; any other file is read byte for byte. False when the section or the key is missing.
bool FindProfileValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string& value);

// The file's bytes with each key set to its value in turn, in the file's own encoding, every other byte kept.
std::string WithProfileValues(std::string_view file, std::string_view section, const char* const* keys,
                              const char* const* values, size_t count);

// A section or key name as the profile functions take it: outer spaces removed, tabs kept.
std::string_view TrimSpaces(std::string_view s);
