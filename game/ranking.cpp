// The ranking: the three best scores, read from and written to the ranking file.
#include "game/ranking.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/profile.h"

namespace {
const char* const kSection = "Ranking";
const char* const kKeys[3] = {"ten_1", "ten_2", "ten_3"};

// As atoi, but a value outside the signed 32-bit range saturates to the nearest end.
int32_t ToScore(const char* text) {
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}
}  // namespace

void InsertScore(uint32_t best[3], uint32_t current) {
    if (best[0] < current) {
        best[2] = best[1];
        best[1] = best[0];
        best[0] = current;
    } else if (best[1] < current) {
        best[2] = best[1];
        best[1] = current;
    } else if (best[2] < current) {
        best[2] = current;
    }
}

void Ranking::Load() {
    for (int32_t i = 0; i < 3; ++i) {
        // Room for any value "%d" writes, so a ten-digit score comes back whole.
        char value[12];
        ReadProfileString(kSection, kKeys[i], "0", value, sizeof value, kRankingFile);
        best[i] = static_cast<uint32_t>(ToScore(value));
    }
}

void Ranking::Save() {
    InsertScore(best, static_cast<uint32_t>(current));
    for (int32_t i = 0; i < 3; ++i) {
        char value[12];
        std::snprintf(value, sizeof value, "%d", static_cast<int32_t>(best[i]));
        WriteProfileString(kSection, kKeys[i], value,
                           kRankingFile);  // a failed write leaves the file as it was
    }
}
