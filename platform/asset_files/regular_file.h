// Opening a file only when it is a regular one, so that a FIFO or a device named as a game file is refused
// at once instead of blocking the start or being read without end.
#pragma once

#include <cstdio>

// The file opened for reading in binary mode, or null when it is missing, unreadable or not a regular file
// (a directory, a FIFO, a device, a socket). A symbolic link counts as what it points at. Never waits.
std::FILE* OpenRegularFile(const char* path);
