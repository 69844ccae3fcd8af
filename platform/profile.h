// Reading and writing one key of an INI-style profile file, as the Windows profile functions do.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies the value of key in section into buffer (at most size - 1 characters, terminated), or the default
// when the file, the section or the key is missing. Returns the number of characters copied.
size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path);

// Sets key in section to value, creating the file, the section and the key as needed and leaving every other
// line as it was. The file is replaced whole or not at all. Returns false when it could not be written.
bool WriteProfileString(const char* section, const char* key, const char* value, const char* path);

// Sets several keys of one section as that many WriteProfileString calls would, in one replacement of the file:
// either every key is written or the file stays as it was.
bool WriteProfileStrings(const char* section, const char* const* keys, const char* const* values, size_t count,
                         const char* path);
