// The sound decoder over the verdict's own chunk walk: 8-bit and 16-bit PCM to signed 16-bit samples.
#include "platform/asset_files/wave_decode.h"

#include <cstdio>

#include "platform/asset_files/little_endian.h"
#include "platform/asset_files/regular_file.h"
#include "platform/asset_files/wave_layout.h"

namespace {

bool Decode(std::FILE* file, DecodedSound& sound) {
    WaveLayout layout;
    if (!ReadWaveLayout(file, layout)) return false;
    // The layout's limits on length, rate and channels also bound this buffer, and it has checked
    // that the data lies inside the file.
    std::vector<unsigned char> data(layout.dataSize);
    if (std::fseek(file, static_cast<long>(layout.dataOffset), SEEK_SET) != 0 ||
        std::fread(data.data(), 1, data.size(), file) != data.size())
        return false;
    sound.rate = layout.rate;
    sound.channels = layout.channels;
    // Counts samples, not frames: a stereo 16-bit frame of 4 bytes gives two.
    const size_t count = data.size() / (layout.bits / 8);
    sound.samples.resize(count);
    // For 8 bits, 0 becomes -32768, 128 becomes 0 and 255 becomes 32512. For 16 bits the cast
    // restores the sign, so 0xFFFF becomes -1.
    for (size_t i = 0; i < count; ++i)
        sound.samples[i] = layout.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                            : static_cast<int16_t>(little_endian::U16(data.data() + 2 * i));
    return true;
}

}  // namespace

bool DecodeSoundFile(const char* path, DecodedSound& sound) {
    sound = DecodedSound{};
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return false;
    const bool ok = Decode(file, sound);
    std::fclose(file);
    // Keeps the promise of an empty sound on failure, whatever Decode had filled in.
    if (!ok) sound = DecodedSound{};
    return ok;
}
