// Which SDL renderer draws the picture: the accelerated one on a real GPU, SDL's software renderer shown
// straight to the window where OpenGL itself would only be a software rasterizer (known beforehand where the
// machine has no GPU device, else by asking OpenGL its renderer's name).
#pragma once

#include <SDL.h>

#include <string_view>

namespace backend {

// True when an OpenGL renderer string names a rasterizer that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, and the like): drawing through it costs far more than SDL's own software path.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// True when Mesa is told to draw on the processor: LIBGL_ALWAYS_SOFTWARE set (null: unset) to anything but
// Mesa's words for no ("0", "n", "no", "f", "false", in any case).
bool MesaForcedToSoftware(const char* libglAlwaysSoftware);

// True when the device directory devDir (/dev) shows a GPU that OpenGL could draw on: a DRM node in dri/,
// NVIDIA's nvidia0 or nvidiactl, or WSL's dxg.
bool HasGpuDevice(const char* devDir);

// True where OpenGL plainly can only be a software rasterizer: Mesa forced to software, or no GPU device.
bool OpenGlCanOnlyBeSoftware(const char* devDir, const char* libglAlwaysSoftware);

// The renderer for the game's window, or null. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
// environment, when set, decide instead, as in any SDL program. With --verbose, says once which path it took.
SDL_Renderer* CreateGameRenderer(SDL_Window* window);

}  // namespace backend
