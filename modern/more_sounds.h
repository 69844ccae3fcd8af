// The more sounds' files, beside the game's eight under Ton/, made by the asset generator.
#pragma once

#include <cstdint>

namespace modern {

// In the order of their numbers: a landing, captures of 1 to 6 or more discs, a new game, a game over.
inline constexpr const char* kMoreSoundFiles[9] = {
    "Ton\\landing.wav",  "Ton\\capture1.wav", "Ton\\capture2.wav", "Ton\\capture3.wav", "Ton\\capture4.wav",
    "Ton\\capture5.wav", "Ton\\capture6.wav", "Ton\\newgame.wav",  "Ton\\gameover.wav",
};
constexpr int32_t kLandingSound = 0;
constexpr int32_t kFirstCaptureSound = 1;
constexpr int32_t kCaptureSounds = 6;
constexpr int32_t kNewGameSound = 7;
constexpr int32_t kGameOverSound = 8;

}  // namespace modern
