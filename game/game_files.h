// The game's files and their numbers: the two atlases and the eight sound effects, in the order of the lists.
#pragma once

#include <cstdint>

// The position in each list is the texture number and the sound-effect number. The names are the game's own,
// with '\' between folder and file; the tests' throwaway files are made from these same lists.
inline constexpr const char* kTextureFiles[2] = {"Bild\\Karvun.bmp", "Bild\\Ranking.bmp"};
inline constexpr const char* kSoundFiles[8] = {
    "Ton\\ball01.wav",   "Ton\\taiko01b.wav", "Ton\\button08.wav", "Ton\\cancel06.wav",
    "Ton\\cancel07.wav", "Ton\\button01.wav", "Ton\\dora_b.wav",   "Ton\\cancel03.wav",
};

// The sound effects by number, named after the events that play them.
enum SoundEffect : int32_t {
    RowRisesSound = 0,       // a row rises from the bottom
    BlastClearsSound = 1,    // a Blast showing colour 1 clears its 3 x 3 square
    ColumnsShiftSound = 2,   // a Shift rotates the columns
    RowClearsSound = 3,      // a full one-colour row clears
    StonesTurnSound = 4,     // a Blast showing colour 0 turns every Stone into a Plain disc
    ColumnPaintedSound = 5,  // a Paint repaints its column
    EventBeginsSound = 6,    // the pace event begins
    DiscPlantedSound = 7,    // the pace event turns a Plain disc into a Mystery
};
