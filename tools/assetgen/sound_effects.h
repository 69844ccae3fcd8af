// The eight sound effects, synthesised: 16-bit mono at 44100 Hz, every peak at the same level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_files.h"
#include "tools/assetgen/wav_file.h"

constexpr uint32_t kSampleRate = 44100;
// Effect n is written to the game's file kSoundFiles[n].
constexpr int32_t kEffectCount = kSoundCount;

// Effect n: 0 a pop as a row rises, 1 a drum hit for the blast, 2 a whistled swoop for the shift, 3 chimes
// for a cleared row, 4 a cascade of wooden knocks as stones turn plain, 5 bubbling drops for the paint, 6 a
// gong as the pace event begins, 7 a sparkle as a mystery disc is planted.
Wave MakeEffect(int32_t n);

// The sounds the player can turn on ("more sounds"), beside the eight under Ton/: 0 a landing's wooden tap,
// 1 to 6 a capture of 1, 2, ... and 6 or more discs (the same bright chirp a step higher for each), 7 a new
// game's rising call, 8 the game over's falling one.
constexpr int32_t kMoreSoundCount = 9;
const char* MoreSoundFileName(int32_t n);
Wave MakeMoreSound(int32_t n);
