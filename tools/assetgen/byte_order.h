// Little- and big-endian integers in byte buffers, for the file formats the tools write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFFu));
    out.push_back(uint8_t((v >> 8) & 0xFFu));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFFu);
    PutLe16(out, v >> 16);
}
inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t((v >> shift) & 0xFFu));
}
// Reads past the end give 0, so a short file fails its later checks instead of reading wild memory.
inline uint32_t GetLe16(const std::vector<uint8_t>& in, size_t at) {
    if (at + 2 > in.size()) return 0;
    return uint32_t(in[at]) | (uint32_t(in[at + 1]) << 8);
}
inline uint32_t GetLe32(const std::vector<uint8_t>& in, size_t at) {
    if (at + 4 > in.size()) return 0;
    return GetLe16(in, at) | (GetLe16(in, at + 2) << 16);
}
