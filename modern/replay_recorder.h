// A recording of the game's keys, frame by frame, written as a key script the simulator replays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/key_script.h"

// Writes one run-length line per stretch of frames with the same game keys held. Only the game's five keys
// go into the file: the keyboard is read in the background, and nothing else a player types anywhere may.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder();

    // Creates the file; an existing file (or anything else at that path) is refused, never overwritten. On
    // failure returns false with error naming the file and the reason.
    bool Open(const char* path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    // The ranking the recording starts from, as a comment line after the header (the simulator skips it),
    // so that a replay ranks against the very ranking the recorded game showed. Before the first frame.
    void WriteRanking(const uint32_t best[3]);
    // The day of today's game the recording holds ("# day YYYY-MM-DD"), before the first frame; and, as its
    // last line, its length ("# end FRAMES"), which tells a complete recording from one cut short. Frames
    // added after the end line are not kept.
    void WriteDay(const char* dayText);
    void WriteEnd();

    // One frame's key state (the 256 bytes every poll of that frame saw).
    void AddFrame(const uint8_t state[256]);
    // Writes every frame so far to the file, so that a crash after it loses none of them.
    void Flush();
    // Writes the rest and closes the file. False, with error naming the file, when any of it failed.
    bool Close(std::string& error);

    int64_t Frames() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    formats::KeyScriptWriter writer_{nullptr};
    std::string path_;
    int64_t frames_ = 0;
    bool ended_ = false;   // the end line is written
    bool failed_ = false;  // a write failed: the file lacks frames
    int error_ = 0;        // errno of the first failure seen
};

// Whether the frame that left state after previousState may have started a game or ended one: then the
// recording is flushed, so that a crash keeps every finished game. A new game starts after the title (or in
// the frame a game ends, Space held); it ends in the title.
bool GameStartsOrEnds(int32_t previousState, int32_t state, bool spaceHeld);
