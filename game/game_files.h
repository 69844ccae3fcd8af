// The game's files and their numbers: the two atlases and the eight sound effects, in the order of the lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kTextureCount = 2;
inline constexpr int32_t kSoundCount = 8;

// The position in each list is the texture number and the sound-effect number. The names are the game's own,
// with '\' between folder and file; the asset generator, the screenshot tool and the tests' throwaway files
// all take the names from these same lists.
inline constexpr const char* kTextureFiles[kTextureCount] = {"Bild\\Karvun.bmp", "Bild\\Ranking.bmp"};
inline constexpr const char* kSoundFiles[kSoundCount] = {
    "Ton\\ball01.wav",   "Ton\\taiko01b.wav", "Ton\\button08.wav", "Ton\\cancel06.wav",
    "Ton\\cancel07.wav", "Ton\\button01.wav", "Ton\\dora_b.wav",   "Ton\\cancel03.wav",
};

// A name of the lists as a relative path of the host, its '\' turned into '/' ("Bild/Karvun.bmp"), for the
// tools and tests that write or read the files themselves; the game opens them through ToHostPath.
inline std::string RelativePath(std::string_view gameName) {
    std::string path(gameName);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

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
