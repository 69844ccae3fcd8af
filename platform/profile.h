// Reading and writing keys of an INI-style profile file, as the Windows profile functions do.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies the value of key in section into buffer (at most size - 1 characters, terminated), or the default
// when the file, the section or the key is missing. Returns the number of characters copied.
size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path);

// Reads several keys of one section from one reading of the file, as that many ReadProfileString calls
// would if nothing wrote the file in between: buffers[i] (of size bytes each) receives keys[i]. Returns
// false when the file is missing or unusable, in which case every buffer holds the default.
bool ReadProfileStrings(const char* section, const char* const* keys, const char* defaultValue,
                        char* const* buffers, size_t size, size_t count, const char* path);

// Sets several keys of one section, as that many single writes of the Windows profile functions would, in
// one replacement of the file: the file, the section and the keys are created as needed, every other line
// stays as it was, and either every key is written or the file stays as it was. Returns false when it could
// not be written.
bool WriteProfileStrings(const char* section, const char* const* keys, const char* const* values,
                         size_t count, const char* path);
