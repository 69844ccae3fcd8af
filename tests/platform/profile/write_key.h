// One key written as one call of the Windows profile writer would write it, for the tests.
#pragma once

#include "platform/profile/profile.h"

inline bool WriteKey(const char* section, const char* key, const char* value, const char* path) {
    return WriteProfileStrings(section, &key, &value, 1, path);
}
