// Choosing the renderer: accelerated, unless OpenGL is or turns out to be drawn by the processor.
#include "backends/sdl/renderer_choice.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/diagnostics.h"

namespace backend {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

// The renderer string of the OpenGL context the renderer made current; empty when it is not OpenGL.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string{};
}

const char* RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

// SDL's software renderer copying straight into the window's own image: the same pixels as any other path.
SDL_Renderer* CreateDirectSoftware(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* CreateAsAsked(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                             "software renderer", "gdi generic"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool MesaForcedToSoftware(const char* libglAlwaysSoftware) {
    if (libglAlwaysSoftware == nullptr) return false;
    // Mesa reads the variable as a yes unless it is one of its words for no.
    std::string value(libglAlwaysSoftware);
    for (char& c : value)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value != "0" && value != "n" && value != "no" && value != "f" && value != "false";
}

bool HasGpuDevice(const char* devDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path dev(devDir);
    // DRM's nodes (card0, renderD128, ...) of any kernel driver, NVIDIA's own driver, WSL's GPU.
    for (const char* name : {"nvidia0", "nvidiactl", "dxg"})
        if (fs::exists(dev / name, error)) return true;
    for (fs::directory_iterator it(dev / "dri", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

bool OpenGlCanOnlyBeSoftware(const char* devDir, const char* libglAlwaysSoftware) {
    return MesaForcedToSoftware(libglAlwaysSoftware) || !HasGpuDevice(devDir);
}

SDL_Renderer* CreateGameRenderer(SDL_Window* window) {
    if (std::getenv("SDL_RENDER_DRIVER") != nullptr ||
        std::getenv("SDL_FRAMEBUFFER_ACCELERATION") != nullptr) {
        SDL_Renderer* renderer = CreateAsAsked(window);
        if (renderer != nullptr)
            VerboseNote(
                "picture through SDL's %s renderer, as SDL_RENDER_DRIVER or "
                "SDL_FRAMEBUFFER_ACCELERATION asks",
                RendererName(renderer));
        return renderer;
    }
    // Asking OpenGL its name would load a software rasterizer (tens of megabytes, resident to the end) only
    // to set it aside: where no GPU can be reached, the answer is known beforehand.
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (OpenGlCanOnlyBeSoftware("/dev", forced)) {
        SDL_Renderer* renderer = CreateDirectSoftware(window);
        if (renderer != nullptr) {
            VerboseNote("picture through SDL's software renderer shown directly: no GPU for OpenGL here (%s)",
                        MesaForcedToSoftware(forced) ? "LIBGL_ALWAYS_SOFTWARE is set"
                                                     : "no DRM, NVIDIA or WSL device in /dev");
            return renderer;
        }
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr) {
        const std::string gl = OpenGlRendererName(renderer);
        if (!IsSoftwareRasterizer(gl)) {
            VerboseNote("picture through SDL's %s renderer%s%s", RendererName(renderer),
                        gl.empty() ? "" : " on ", gl.c_str());
            return renderer;
        }
        // The same pixels for a fraction of the processor time: SDL copies into the window's own image.
        SDL_DestroyRenderer(renderer);
        renderer = CreateDirectSoftware(window);
        if (renderer != nullptr) {
            VerboseNote(
                "picture through SDL's software renderer shown directly: OpenGL here is %s, a "
                "software rasterizer",
                gl.c_str());
            return renderer;
        }
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr)
        VerboseNote("picture through SDL's software renderer: no accelerated one started");
    return renderer;
}

}  // namespace backend
