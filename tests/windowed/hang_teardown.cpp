// Preloaded into the windowed game by destroyed_window.sh: the window's destruction never returns, as a
// display library waiting for an answer that cannot come. Whatever the game has to save must be saved
// before it, and an end signal must still end the process.
#include <SDL.h>
#include <unistd.h>

extern "C" void SDL_DestroyWindow(SDL_Window*) {
    for (;;)
        pause();
}
