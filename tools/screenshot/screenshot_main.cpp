// karvun-screenshot: renders one frame of the simulator's sprite trace into a PNG.
// Usage: karvun-screenshot [--assets DIR] [--trace FILE] FRAME OUTPUT.png
//   reads the trace of `karvun-sim --trace --sprites` from FILE, or from standard input without --trace;
//   DIR holds the game's two atlases, Bild/Karvun.bmp and Bild/Ranking.bmp (default: assets), read with the
//   game's own decoder.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/game_files.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/png_file.h"
#include "tools/screenshot/sprite_frame.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "karvun-screenshot: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr, "usage: karvun-screenshot [--assets DIR] [--trace FILE] FRAME OUTPUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets";
    std::string tracePath;
    std::string positional[2];
    int32_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--trace") && i + 1 < argc) {
            (arg == "--assets" ? assets : tracePath) = argv[++i];
        } else if (count < 2 && (arg.empty() || arg[0] != '-')) {
            positional[count++] = arg;
        } else {
            return Usage();
        }
    }
    if (count != 2) return Usage();
    int64_t frame = 0;
    const std::string& f = positional[0];
    if (const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), frame);
        ec != std::errc{} || p != f.data() + f.size() || frame < 0) {
        return Fail("the frame must be a whole number from 0 up: " + f);
    }

    Raster atlases[kTextureCount];
    std::string error;
    for (int32_t t = 0; t < kTextureCount; ++t) {
        if (!LoadAtlas(assets, t, atlases[t], error)) return Fail(error);
    }

    std::vector<SpriteLine> sprites;
    bool read = false;
    if (tracePath.empty()) {
        read = ReadFrameSprites(std::cin, frame, sprites, error);
    } else {
        std::ifstream in(tracePath);
        if (!in) return Fail(tracePath + ": cannot open");
        read = ReadFrameSprites(in, frame, sprites, error);
        if (!read) error = tracePath + ": " + error;
    }
    if (!read) return Fail(error);

    if (!WriteFileBytes(positional[1], EncodePng(ComposeFrame(sprites, atlases, kTextureCount)), error))
        return Fail(error);
    return 0;
}
