// The ranking of the three best scores and its file.
#include "game/ranking.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/failed_save.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

constexpr const char* kSection = "Ranking";
constexpr const char* kKeys[3] = {"ten_1", "ten_2", "ten_3"};
const char* g_rankingFile = kRankingFile;
bool g_inMemory = false;
std::string g_memory;  // the ranking file's bytes, while it is kept in memory

// Room for any value "%d" writes for a 32-bit number: a sign, ten digits and the terminator.
// MENDED(ten-digits): the values were read into 10 bytes, which cut the last digit off a ten-digit score.
constexpr size_t kValueBytes = 12;

// As atoi reads a number: leading white space, an optional sign, digits up to the first other character,
// 0 without digits; a value beyond the 32-bit range gives the nearest end of it.
int32_t ParseScore(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

void SetRankingFile(const char* path) {
    g_rankingFile = path;
    g_inMemory = false;
    g_memory.clear();
}

bool RankingInMemory() {
    return g_inMemory;
}

void KeepRankingInMemory(std::string bytes) {
    g_memory = std::move(bytes);
    g_inMemory = true;
}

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

namespace {

void ParseTexts(char text[3][kValueBytes], uint32_t best[3]) {
    for (int i = 0; i < 3; ++i)
        best[i] = static_cast<uint32_t>(ParseScore(text[i]));
}

// The three entries of a ranking file's bytes.
void ParseStored(std::string_view file, uint32_t best[3]) {
    char text[3][kValueBytes];
    char* const buffers[3] = {text[0], text[1], text[2]};
    ReadProfileStringsFrom(file, kSection, kKeys, "0", buffers, kValueBytes, 3);
    ParseTexts(text, best);
}

// Reads the three entries from one reading of the file; false, with every entry 0, when there is no file
// to read.
bool ReadStored(uint32_t best[3]) {
    if (g_inMemory) {
        ParseStored(g_memory, best);
        return true;
    }
    char text[3][kValueBytes];
    char* const buffers[3] = {text[0], text[1], text[2]};
    const bool read = ReadProfileStrings(kSection, kKeys, "0", buffers, kValueBytes, 3, g_rankingFile);
    ParseTexts(text, best);
    return read;
}

}  // namespace

// MENDED(shared-ranking): the three entries come from one reading of the file, so that a save by another copy
// of the game between them cannot give a ranking that no copy wrote.
void Ranking::Load() {
    const ProfileLock lock(g_inMemory ? nullptr : g_rankingFile, ProfileLock::Mode::Shared);
    ReadStored(best);
}

// Every entry is written on every save, whether or not the score changed any, all three in one replacement
// of the file (where they change nothing of it, nothing is written). A write that fails leaves the file as it
// was and is said, with the score it could not keep; the game goes on.
// Save's half of the same mend: the save inserts the score into the ranking the file holds now, under the
// lock, rather than into the one loaded at start-up, so that another copy's saves since are kept. With one
// copy the two are the same. Where there is no file to read (it was removed, or cannot be used), the ranking
// in memory is kept.
// MENDED(failed-save-said): a save that failed went unsaid, and its score was lost without a word.
void Ranking::Save() {
    const ProfileLock lock(g_inMemory ? nullptr : g_rankingFile, ProfileLock::Mode::Exclusive);
    bool scoreJoined = false;
    char text[3][kValueBytes];
    // The stored ranking (where there is one) with the score inserted, as the three texts to write.
    const auto insert = [&](const uint32_t* stored, const char** values) {
        if (stored != nullptr) {
            for (int i = 0; i < 3; ++i)
                best[i] = stored[i];
        }
        const uint32_t before[3] = {best[0], best[1], best[2]};
        InsertScore(best, static_cast<uint32_t>(current));
        // Where it goes in, the entry in its place is strictly smaller, so the ranking changes.
        scoreJoined = best[0] != before[0] || best[1] != before[1] || best[2] != before[2];
        for (int i = 0; i < 3; ++i) {
            std::snprintf(text[i], sizeof text[i], "%d", static_cast<int32_t>(best[i]));
            values[i] = text[i];
        }
    };
    const char* values[3];
    if (g_inMemory) {
        uint32_t stored[3];
        insert(ReadStored(stored) ? stored : nullptr, values);
        g_memory = WithProfileStrings(g_memory, kSection, kKeys, values, 3);
        return;
    }
    // Read and written in one go, so that the file is looked at once.
    bool inserted = false;
    std::string why;
    const bool written = UpdateProfileStrings(
        kSection, kKeys, 3, g_rankingFile,
        [&](std::string_view file, bool exists, const char** texts) {
            uint32_t stored[3];
            if (exists) ParseStored(file, stored);
            insert(exists ? stored : nullptr, texts);
            inserted = true;
        },
        &why);
    if (!inserted) insert(nullptr, values);  // no file that could be read: the ranking in memory is kept
    if (!written) ReportFailedSave({g_rankingFile, why.c_str(), scoreJoined ? current : 0});
}

namespace {
bool g_madeOnceStarted = false;
}

void MakeRankingFileOnceStarted(bool once) {
    g_madeOnceStarted = once;
}

bool RankingFileMadeOnceStarted() {
    return g_madeOnceStarted;
}

bool RankingFileMissing() {
    std::string bytes;
    return !g_inMemory && ReadProfileFile(g_rankingFile, bytes) == ProfileFileState::Missing;
}

bool WriteRankingEntries(const uint32_t best[3]) {
    const ProfileLock lock(g_inMemory ? nullptr : g_rankingFile, ProfileLock::Mode::Exclusive);
    char text[3][kValueBytes];
    const char* values[3];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(text[i], sizeof text[i], "%d", static_cast<int32_t>(best[i]));
        values[i] = text[i];
    }
    if (g_inMemory) {
        g_memory = WithProfileStrings(g_memory, kSection, kKeys, values, 3);
        return true;
    }
    std::string why;
    return WriteProfileStrings(kSection, kKeys, values, 3, g_rankingFile, &why);
}
