// The frame log: KARVUN_FRAME_LOG=path writes the time of every frame shown, in microseconds, one a line, so
// that tests and benchmarks can wait on the game's frames and measure their intervals. Unset, it costs a
// test.
#pragma once

// Opens the file the variable names, once; does nothing when it is unset or cannot be opened.
void OpenFrameLog();
// After each frame shown (not one skipped for a lost device): one line with the back end's clock.
void LogFramePresented();
void CloseFrameLog();
