// Facts that must hold between two consecutive traced frames of play, checked frame by frame.
#pragma once

#include <string>
#include <vector>

#include "formats/key_script.h"
#include "tests/support/sim_run.h"

namespace simtest {

// Keys held in a frame, read from the same script the simulator ran.
class HeldKeys {
public:
    explicit HeldKeys(const std::string& scriptText);
    bool Held(int64_t frame, int code) const;

private:
    formats::KeyScript script_;
};

// What changed from one frame to the next that breaks the rules of the loop, the falling disc, the flip
// and settling phases and the score transfer; empty when nothing does.
std::vector<std::string> CheckStep(const Frame& before, const Frame& after, const HeldKeys& keys);

// The best three after the score c was inserted.
void InsertScore(const uint32_t best[3], uint32_t c, uint32_t out[3]);

// A game is over or newly started: the four rows of a new game and nothing else.
bool IsFreshBoard(const Frame& f);

// Discs dropped straight down with Down held, from a game started with Space at frame 150. It ends on its
// own near frame 690; its first landing captures and scores, and its first sound comes in settling.
std::vector<Hold> DropGame();

// A random key script without Escape: arrows, Down and Space in runs of random length.
std::string RandomScript(uint32_t seed, int runs);

}  // namespace simtest
