// A settings file whose keys stand above any section header (a player wrote "sound=off" alone): it is the
// game's own file, so those keys are read as the settings, and the header is put above them when the file
// is next written.
#pragma once

#include <string>
#include <string_view>

namespace modern {

// True when a key line ("name=value") comes before the first section header of the file's bytes. A file in
// UTF-16 is left to the reader as it is.
bool KeysAboveHeader(std::string_view file);

// The bytes with "[section]" as their first line, in the file's own line ending; a UTF-8 byte-order mark
// (which the profile reader would take as part of that line) dropped.
std::string WithHeader(std::string_view file, std::string_view section);

}  // namespace modern
