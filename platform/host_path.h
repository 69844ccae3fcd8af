// The game names its files with '\' separators ("Bild\Karvun.bmp"); Linux wants '/'.
#pragma once

#include <cstddef>

// Copies name into out with every '\' turned into '/'; false when it does not fit.
bool ToHostPath(const char* name, char* out, size_t size);
