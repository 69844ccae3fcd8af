// The score of the game in play and the three best scores, kept in the ranking file.
#pragma once

#include <cstdint>
#include <string>

// The ranking file of the game's own form, relative to the current directory.
inline constexpr const char* kRankingFile = "./Karvun.dat";
// Names the ranking file in use, kRankingFile until then (and ends KeepRankingInMemory); before the game
// starts. The text must outlive it.
void SetRankingFile(const char* path);
// From then on the ranking is kept in memory instead of a file, starting from bytes (a ranking file's, or
// none): Load and Save read and write them as they would the file's, and touch no file. A replay ranks its
// scores so: the player's own file stays as it is, and nothing is left behind, whatever ends the process.
void KeepRankingInMemory(std::string bytes);
// Whether the ranking is kept in memory (a replay's) rather than in a file.
bool RankingInMemory();

struct Ranking {
    int32_t current;   // never negative
    uint32_t best[3];  // best first; compared as unsigned numbers, stored in the file as signed ones

    void Load();  // reads best from the ranking file; current is untouched
    void Save();  // inserts current into best and writes all three entries
};

// Writes the three entries as given into the ranking file in use (or the ranking kept in memory), inserting
// nothing (a replay's private ranking seeded with the ranking its recording started from); false when the
// file could not be written.
bool WriteRankingEntries(const uint32_t best[3]);
// Whether the ranking file is missing (a ranking kept in memory never is).
bool RankingFileMissing();
// The game's and the simulator's choice: a ranking file missing at the start is made only once the run has
// started (its window, device, keyboard, sound and files all there), so that a failed start leaves none.
void MakeRankingFileOnceStarted(bool once);
bool RankingFileMadeOnceStarted();

// The insertion Save performs, without the file: current goes in at the first entry strictly smaller.
void InsertScore(uint32_t best[3], uint32_t current);
