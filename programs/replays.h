// The windowed game's recordings and replays, and its end-of-run report, wired around WinMain.
#pragma once

// What the command line asks of them.
struct ReplayOptions {
    const char* recordPath = nullptr;  // --record FILE: the game's keys, every frame, as a key script
    const char* replayPath = nullptr;  // --replay FILE: shows a recording instead of reading any key
    bool verbose = false;              // --verbose: frames and landings on stderr at the end
};

// Before WinMain: opens the recording or reads the replay, and watches the loop. False, with a message
// on stderr, when the file cannot be used; the game must not start then.
bool StartReplays(const ReplayOptions& options);
// After WinMain: writes the rest of the recording and the report. False, with a message on stderr, when the
// recording could not be written whole.
bool FinishReplays();
