// The game's executable: the SDL back end under the game's own entry function.
#include "game/main_loop.h"

int main() {
    return WinMain();
}
