// The game's executable: the SDL back end under the game's own entry function, with the players' options
// and settings around it.
#include "programs/player_options.h"

int main(int argc, char** argv) {
    PlayerOptions options;
    if (!ReadPlayerOptions(argc, argv, options)) return 2;
    return RunWithPlayerSettings(options);
}
