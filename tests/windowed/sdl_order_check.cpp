// Preloaded into the windowed game by close_button.sh: SDL 2 requires a window's renderer to be destroyed
// before the window, so an SDL_DestroyWindow on a window that still has its renderer is reported on stderr.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

extern "C" void SDL_DestroyWindow(SDL_Window* window) {
    using Destroy = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "SDL_DestroyWindow"));
    if (window != nullptr && SDL_GetRenderer(window) != nullptr)
        std::fprintf(stderr, "sdl-order-check: SDL_DestroyWindow before SDL_DestroyRenderer\n");
    real(window);
}
