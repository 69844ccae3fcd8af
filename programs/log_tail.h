// The log file's bound: a new run keeps the end of the earlier runs' notes, whole runs where it can, so that
// the file stays small however often the game starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every run begins its notes with a line that starts so.
inline constexpr std::string_view kLogRunMark = "--- karvun ";
inline constexpr size_t kLogKeptBytes = 48 * 1024;  // of the earlier runs, at most
inline constexpr size_t kLogRunBytes = 64 * 1024;   // written by one run, at most

// What stays of old, the earlier runs' log, when a run begins: all of it when it is at most limit bytes;
// otherwise its end from the first run's mark that leaves at most limit bytes, or, with no such mark, from
// the first whole line that does.
std::string KeptLog(std::string_view old, size_t limit = kLogKeptBytes);
