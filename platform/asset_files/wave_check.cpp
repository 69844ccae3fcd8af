// The sound verdict: the file is a regular one whose chunks give a sound effect that can be loaded and
// played.
#include "platform/asset_files/asset_check.h"
#include "platform/asset_files/regular_file.h"
#include "platform/asset_files/wave_layout.h"

bool CheckSoundFile(const char* path) {
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return false;
    WaveLayout layout;
    const bool ok = ReadWaveLayout(file, layout);
    std::fclose(file);
    return ok;
}
