// Which SDL renderer draws the picture: the accelerated one on a real GPU, SDL's software renderer shown
// straight to the window where OpenGL itself would only be a software rasterizer.
#pragma once

#include <SDL.h>

#include <string_view>

namespace backend {

// True when an OpenGL renderer string names a rasterizer that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, and the like): drawing through it costs far more than SDL's own software path.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// The renderer for the game's window, or null. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
// environment, when set, decide instead, as in any SDL program. With --verbose, says once which path it took.
SDL_Renderer* CreateGameRenderer(SDL_Window* window);

}  // namespace backend
