// Plays one WAV file to its end through the game's own sound code on the SDL back end, for the table of asset
// verdicts: a file the verdict accepts must play; a refused one ends through the game's fatal path.
// Usage: play_sound FILE   (SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE lets the caller hear what played)
#include <SDL.h>

#include "backends/sdl/players_sdl.h"
#include "platform/sound.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    InitSound();
    const char* const names[1] = {argv[1]};
    LoadSounds(1, names);
    PlaySoundEffect(0);
    while (backend::SoundsPlaying() > 0)
        SDL_Delay(5);
    // The disk driver writes what was mixed one buffer later.
    SDL_Delay(100);
    ReleaseSounds();
    CloseSound();
    return 0;
}
