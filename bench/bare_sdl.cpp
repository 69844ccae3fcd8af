// bare_sdl: the least an SDL2 program can do to show the game's picture: each frame it clears, copies the
// same 281 atlas rectangles the game draws at most, presents, and sleeps to the next 1/60 s. The windowed
// game's cost per frame is measured against it (bench/windowed.sh).
//
// Runs in a directory holding Bild/Karvun.bmp and Bild/Ranking.bmp. KARVUN_FRAME_LOG=path writes the time
// of every present in microseconds, one a line, as the game does. "bare_sdl --clock" prints the present
// time on that clock and exits.
#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/atlas_map.h"

namespace {

constexpr int32_t kSprites = 281;
constexpr uint64_t kFramesPerSecond = 60;

struct Sprite {
    int32_t texture;
    SDL_Rect source;
    SDL_Rect target;
};

uint64_t NowMicros() {
    const uint64_t ticks = SDL_GetPerformanceCounter();
    const uint64_t hz = SDL_GetPerformanceFrequency();
    return ticks / hz * 1000000 + ticks % hz * 1000000 / hz;
}

Sprite Make(int32_t texture, draw::RECT source, int32_t x, int32_t y) {
    return Sprite{texture,
                  {source.left, source.top, source.right - source.left, source.bottom - source.top},
                  {x, y, source.right - source.left, source.bottom - source.top}};
}

// The game's fullest frame: 104 cell tiles, 2 labels, 5 for the next panel, 12 for the score, 104 discs,
// 2 mascot pictures, 51 for the ranking panel, 1 falling disc.
int32_t BuildFrame(Sprite* s) {
    int32_t n = 0;
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 13; ++r)
            s[n++] = Make(0, atlas::kCellTile, screen::CellTileX(c), screen::CellTileY(r));
    s[n++] = Make(0, atlas::kUpperLabel, 340, 30);
    s[n++] = Make(0, atlas::kLowerLabel, 340, 140);
    for (int32_t i = 0; i < 2; ++i)
        s[n++] = Make(0, atlas::kCellTile, 400, 40 + 33 * i);
    for (int32_t i = 0; i < 2; ++i)
        s[n++] = Make(0, atlas::Disc(1, 4 * i), 401, 41 + 33 * i);
    s[n++] = Make(0, atlas::kNextFrame, 399, 39);
    s[n++] = Make(0, atlas::kScoreLead, 340, 160);
    for (int32_t d = 0; d < 10; ++d)
        s[n++] = Make(0, atlas::ScoreDigit(d), 356 + 16 * d, 160);
    s[n++] = Make(0, atlas::kScoreTail, 516, 160);
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 13; ++r)
            s[n++] = Make(0, atlas::Disc(1 + (c + r) % 6, (c * r) % 5), screen::DiscX(c), screen::DiscY(r));
    s[n++] = Make(1, atlas::MascotEvent(3), screen::kMascotX, screen::kMascotY);
    s[n++] = Make(1, atlas::MascotMood(1), screen::kMascotX, screen::kMascotY);
    for (int32_t band = 0; band < 8; ++band) {
        const int32_t which = band == 0 ? 0 : band == 7 ? 2 : 1;
        s[n++] = Make(1, atlas::PanelLeft(which), 340, 220 + 16 * band);
        s[n++] = Make(1, atlas::PanelRight(which), 480, 220 + 16 * band);
    }
    s[n++] = Make(1, atlas::kRankingTitle, 360, 228);
    for (int32_t k = 0; k < 3; ++k) {
        s[n++] = Make(1, atlas::PlaceMark(k), 350, 250 + 36 * k);
        for (int32_t d = 0; d < 9; ++d)
            s[n++] = Make(1, atlas::RankingDigit((k + d) % 10), 390 + 16 * d, 258 + 36 * k);
        s[n++] = Make(1, atlas::kRankingSuffix, 534, 258 + 36 * k);
    }
    s[n++] = Make(1, atlas::RankingDigit(0), 534, 350);  // the ranking panel's 51st
    s[n++] = Make(0, atlas::Disc(1, 0), screen::DiscX(4), screen::DiscY(0));
    return n;
}

// As the game loads its atlases: 24-bit, pure black transparent.
SDL_Texture* LoadAtlas(SDL_Renderer* renderer, const char* path) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return nullptr;
    SDL_Texture* texture = nullptr;
    if (SDL_SetColorKey(rgb, SDL_TRUE, SDL_MapRGB(rgb->format, 0, 0, 0)) == 0)
        texture = SDL_CreateTextureFromSurface(renderer, rgb);
    SDL_FreeSurface(rgb);
    return texture;
}

int Fail(const char* what) {
    std::fprintf(stderr, "bare_sdl: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--clock") == 0) {
        std::printf("%" PRIu64 "\n", NowMicros());
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
    SDL_Window* window = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640,
                                          480, SDL_WINDOW_SHOWN);
    if (window == nullptr) return Fail("SDL_CreateWindow");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return Fail("SDL_CreateRenderer");
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("renderer %s\n", info.name);
    std::fflush(stdout);
    SDL_Texture* textures[2] = {LoadAtlas(renderer, "Bild/Karvun.bmp"),
                                LoadAtlas(renderer, "Bild/Ranking.bmp")};
    if (textures[0] == nullptr || textures[1] == nullptr)
        return Fail("loading Bild/Karvun.bmp, Bild/Ranking.bmp");

    static Sprite frame[kSprites];
    const int32_t count = BuildFrame(frame);
    if (count != kSprites) return Fail("the frame does not hold 281 sprites");
    FILE* log = nullptr;
    if (const char* path = std::getenv("KARVUN_FRAME_LOG")) {
        log = std::fopen(path, "w");
        if (log != nullptr) std::setvbuf(log, nullptr, _IOLBF, 256);
    }

    const uint64_t start = NowMicros();
    for (uint64_t n = 1;; ++n) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        if (quit) break;
        SDL_SetRenderDrawColor(renderer, 0xC0, 0xC0, 0xC0, 0xFF);
        SDL_RenderClear(renderer);
        for (int32_t i = 0; i < count; ++i)
            SDL_RenderCopy(renderer, textures[frame[i].texture], &frame[i].source, &frame[i].target);
        SDL_RenderPresent(renderer);
        if (log != nullptr) std::fprintf(log, "%" PRIu64 "\n", NowMicros());
        // Sleep to the next frame of a fixed 60 Hz grid.
        const uint64_t deadline = start + n * 1000000 / kFramesPerSecond;
        const uint64_t now = NowMicros();
        if (deadline > now) SDL_Delay(static_cast<Uint32>((deadline - now) / 1000));
    }
    if (log != nullptr) std::fclose(log);
    SDL_DestroyTexture(textures[0]);
    SDL_DestroyTexture(textures[1]);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
