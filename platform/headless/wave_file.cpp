// Checks a WAV file: the RIFF chunks, a PCM format chunk and a complete data chunk.
#include "platform/headless/wave_file.h"

#include "platform/headless/little_endian.h"

#include <cstdint>
#include <cstdio>

namespace headless {

namespace {

// Walks the chunks of a WAV file by their sizes, without reading its samples. IsPlayableWave opens
// and closes the file around Check, which can therefore return from any point. The first data
// chunk ends the walk with the verdict, so an accepted format chunk has to come before it.
bool Is(const unsigned char* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

bool Check(std::FILE* file) {
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file) != 12 || !Is(riff, "RIFF") || !Is(riff + 8, "WAVE")) return false;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long fileSize = std::ftell(file);
    if (fileSize < 12 || std::fseek(file, 12, SEEK_SET) != 0) return false;

    bool haveFormat = false;
    long pos = 12;
    for (int chunks = 0; chunks < 64 && pos + 8 <= fileSize; ++chunks) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, file) != 8) return false;
        const uint32_t size = U32(chunk + 4);
        const long body = pos + 8;
        // Added in 64 bits, because size can be near 4 GB and would overflow a 32-bit long. Past
        // this check size fits a long, which the step to the next chunk relies on.
        if (static_cast<int64_t>(body) + size > fileSize) return false;  // truncated
        if (Is(chunk, "fmt ")) {
            unsigned char fmt[16];
            if (size < 16 || std::fread(fmt, 1, 16, file) != 16) return false;
            const uint32_t format = U16(fmt);
            const uint32_t channels = U16(fmt + 2);
            const uint32_t rate = U32(fmt + 4);
            const uint32_t bits = U16(fmt + 14);
            if (format != 1 || channels < 1 || channels > 2 || rate < 8000 || rate > 192000) return false;
            if (bits != 8 && bits != 16) return false;
            haveFormat = true;
        } else if (Is(chunk, "data")) {
            return haveFormat && size > 0;
        }
        // A body of 5 bytes at 20 puts the next header at 26. The seek also passes over whatever a
        // format chunk holds beyond its first 16 bytes.
        pos =
            body + static_cast<long>(size) + static_cast<long>(size & 1u);  // chunks are padded to even sizes
        if (std::fseek(file, pos, SEEK_SET) != 0) return false;
    }
    return false;
}

}  // namespace

bool IsPlayableWave(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    const bool ok = Check(file);
    std::fclose(file);
    return ok;
}

}  // namespace headless
