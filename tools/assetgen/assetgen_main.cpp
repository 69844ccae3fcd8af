// karvun-assetgen: writes the game's atlases, window icon and sound effects, and the desktop icons, into a
// directory.
// Usage: karvun-assetgen OUTPUT_DIR   (makes OUTPUT_DIR/Bild, OUTPUT_DIR/Ton, OUTPUT_DIR/icons and
// OUTPUT_DIR/glyphs, the last from the GNU Unifont files and the catalogs the build names)
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "draw/sprite.h"
#include "game/game_files.h"
#include "tools/assetgen/artwork.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/glyph_atlas.h"
#include "tools/assetgen/ico_file.h"
#include "tools/assetgen/png_deflate.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/wav_file.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (WriteFileBytes(path.string(), bytes, error)) return true;
    std::fprintf(stderr, "karvun-assetgen: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvun-assetgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::error_code ec;
    for (const char* sub : {"Bild", "Ton", "icons", "glyphs"}) {
        std::filesystem::create_directories(out / sub, ec);
        if (ec) {
            std::fprintf(stderr, "karvun-assetgen: %s: %s\n", (out / sub).string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    bool ok = Write(out / RelativePath(kTextureFiles[BoardAtlas]), EncodeBmp(DrawBoardAtlas())) &&
              Write(out / RelativePath(kTextureFiles[RankingAtlas]), EncodeBmp(DrawRankingAtlas())) &&
              Write(out / "Bild" / "Aicon.bmp", EncodeBmp(DrawWindowIcon()));
    for (int32_t n = 0; ok && n < kEffectCount; ++n)
        ok = Write(out / RelativePath(kSoundFiles[n]), EncodeWav(MakeEffect(n)));
    for (int32_t n = 0; ok && n < kMoreSoundCount; ++n)
        ok = Write(out / "Ton" / MoreSoundFileName(n), EncodeWav(MakeMoreSound(n)));
    // The sizes of the desktop's icon theme, the web manifest's 192, and those a Windows icon holds,
    // deflated: they ship with the game (the Windows one inside karvun.exe).
    for (int32_t size : {16, 32, 48, 64, 128, 192, 256}) {
        const std::vector<uint8_t> png = EncodeDeflatedPng(DrawIcon(size));
        ok = ok && !png.empty() && Write(out / "icons" / ("karvun-" + std::to_string(size) + ".png"), png);
    }
    std::vector<AlphaRaster> windows;
    for (int32_t size : {16, 32, 48, 256})
        windows.push_back(DrawIcon(size));
    const std::vector<uint8_t> ico = EncodeIco(windows, EncodeDeflatedPng);
    ok = ok && ico.size() > 6 && Write(out / "icons" / "karvun.ico", ico);
    if (!ok) return 1;
    std::vector<std::string> hexFiles;
    std::string_view list = KARVUN_UNIFONT_FILES;
    for (size_t bar; (bar = list.find('|')) != std::string_view::npos; list.remove_prefix(bar + 1))
        hexFiles.emplace_back(list.substr(0, bar));
    hexFiles.emplace_back(list);
    std::vector<uint8_t> glyphs;
    std::string why;
    if (!MakeGlyphAtlas(hexFiles, KARVUN_PO_DIR, glyphs, why)) {
        std::fprintf(stderr,
                     "karvun-assetgen: the players' font: %s (Debian's package unifont has the files)\n",
                     why.c_str());
        return 1;
    }
    return Write(out / "glyphs" / "players.glyphs", glyphs) ? 0 : 1;
}
