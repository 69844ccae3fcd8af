// The windowed game's recordings and replays, and its end-of-run report (--verbose), wired around WinMain.
#pragma once

#include <string>

#include "loop/main_loop.h"

// What the command line asks of them.
struct ReplayOptions {
    const char* recordPath = nullptr;   // --record FILE: the game's keys, every frame, as a key script
    const char* replayPath = nullptr;   // --replay FILE: shows a recording instead of reading any key
    const char* rankingFile = nullptr;  // the ranking file in use, which a replay must leave as it is
    const char* daily = nullptr;        // --daily: "" for today's game, else the day it names
    std::string dataFolder;             // where today's games and scores are kept ("" the current one)
};

// Before WinMain, after the ranking file is chosen: opens the recording or reads the replay, and watches the
// loop. A replay ranks its scores in a private copy of the ranking file, kept in memory: the player's
// own ranking shows, and gains no score the replay plays again. Today's game, with D at the title or at
// once with --daily, is set up here too; a replay of one plays its day. False, with the reason in error (one
// English line), when a file cannot be used; the game must not start then.
bool StartReplays(const ReplayOptions& options, std::string& error);
// The loop's watchers of the recording, the replay and today's game (modern::PlayersAttach's).
void ReplaysAfterPass(const FrameView& view);
void ReplaysAfterShutdown(const FrameView& view);
// After WinMain: writes the rest of the recording and the report. False, with the reason in error, when the
// recording could not be written whole.
bool FinishReplays(std::string& error);
