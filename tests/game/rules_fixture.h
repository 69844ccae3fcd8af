// The fixture of the rule tests: a fresh random sequence and counters, recorded sounds, and a
// second generator that replays the game's sequence so that tests know every number a rule will draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "game/board.h"

// The C library's rand as the game was built with, kept apart from the game's own copy.
struct ReplayRand {
    uint32_t state = 1;
    int32_t Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFFu);
    }
};

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the game's sequence (and the replay) on to the first place from which the numbers drawn by
    // `wanted` satisfy it; `wanted` draws from a copy of the replay.
    void SkipRandomUntil(const std::function<bool(ReplayRand&)>& wanted);

    // The recorded PlaySoundEffect numbers since SetUp (or the last Forget).
    static std::vector<int32_t>& Sounds();
    static void ForgetRecords();

    ReplayRand replay_;  // at the game's position whenever a test has drawn nothing itself
};

// What one PushRow must leave, replaying its ten numbers: every column moves up one row and gets a Plain
// bottom disc, colour 1 on an even number; then the special's kind and its column.
Board ExpectedAfterPushRow(const Board& before, ReplayRand& replay);
