// Holds the game to exactly 60 frames a second on QueryPerformanceCounter, whatever the display's refresh.
#pragma once

// Opens the timer the frames wait on; a new grid starts with the next frame.
void StartPacer();
// Books a frame on the shared grid and waits until its deadline.
void PaceFrame();
void StopPacer();

// The performance counter in microseconds, for the frame log.
unsigned long long PacerMicroseconds();
