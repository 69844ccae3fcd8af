// Turns the game's '\'-separated file names into Linux paths.
#include "platform/host_path.h"

bool ToHostPath(const char* name, char* out, size_t size) {
    if (size == 0) return false;
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i + 1 >= size) {
            out[0] = '\0';
            return false;
        }
        out[i] = name[i] == '\\' ? '/' : name[i];
    }
    out[i] = '\0';
    return true;
}
