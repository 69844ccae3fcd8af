// Reading a frame's sprites from the simulator's trace and drawing them as the game's sprite batch would.
#include "tools/screenshot/sprite_frame.h"

#include <sstream>

#include "draw/atlas_map.h"
#include "game/game_files.h"
#include "platform/asset_files/bitmap_decode.h"

namespace {

// Stays visible wherever no sprite leaves an opaque texel, so a frame without sprites comes out as
// a plain field of this colour.
constexpr Rgb kClearColour{192, 192, 192};

}  // namespace

// The range check comes first because texture indexes kTextureFiles directly. atlas is assigned
// only once the decoder has accepted the file, so a failed load leaves the caller's raster as it
// was.
bool LoadAtlas(const std::string& dir, int32_t texture, Raster& atlas, std::string& error) {
    if (texture < 0 || texture >= kTextureCount) {
        error = "no texture " + std::to_string(texture);
        return false;
    }
    const std::string path = dir + "/" + RelativePath(kTextureFiles[texture]);
    DecodedBitmap bitmap;
    switch (DecodeBitmapFile(path.c_str(), kAtlasSide, bitmap)) {
        case BitmapVerdict::Accepted:
            break;
        case BitmapVerdict::NotFound:
            error = path + ": missing, unreadable or no bitmap the game loads";
            return false;
        case BitmapVerdict::WrongSize:
            error =
                path + ": not " + std::to_string(kAtlasSide) + " x " + std::to_string(kAtlasSide) + " pixels";
            return false;
    }
    // There is no separate mask: a texel is transparent when its colour equals kTransparent, so
    // the colours are copied unchanged and ComposeFrame compares them later.
    atlas = Raster(bitmap.width, bitmap.height, kTransparent);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const Rgb24 c = bitmap.At(x, y);
            atlas.Put(x, y, Rgb{c.r, c.g, c.b});
        }
    }
    return true;
}

// Makes one forward pass over the stream, with current naming the frame that owns the sprite lines
// being met. After a failure, sprites may still hold the lines read before the bad one.
bool ReadFrameSprites(std::istream& in, int64_t frame, std::vector<SpriteLine>& sprites, std::string& error) {
    sprites.clear();
    std::string line;
    std::string why;
    int64_t number = 0;
    int64_t current = -1;  // the frame whose sprite lines are being read
    bool found = false;
    while (std::getline(in, line)) {
        ++number;
        const trace::LineKind kind = trace::KindOf(line);
        if (kind == trace::LineKind::Blank) continue;
        if (kind == trace::LineKind::End) break;
        if (kind == trace::LineKind::Sprite) {
            // Sprite lines of other frames are passed over unparsed, so a malformed one there does
            // not fail the read.
            if (current != frame) continue;
            SpriteLine sprite;
            if (!trace::ReadSpriteLine(line, sprite, why)) {
                error = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
                return false;
            }
            sprites.push_back(sprite);
            continue;
        }
        // Only the number of a frame line matters here.
        int64_t value = 0;
        if (!trace::ReadFrameNumber(line, value)) {
            error = "line " + std::to_string(number) + ": neither a frame line nor a sprite line";
            return false;
        }
        // Has to run before current is replaced. For frame 5, the line of frame 6 stops the loop
        // here, and nothing after it is read or checked.
        if (current == frame) break;  // the frame's sprites are complete
        current = value;
        // Noted apart from the sprites, so a frame that has no sprite lines still succeeds, with
        // an empty list.
        found = found || value == frame;
    }
    if (!found) {
        error = "frame " + std::to_string(frame) + " is not in the trace";
        return false;
    }
    return true;
}

Raster ComposeFrame(const std::vector<SpriteLine>& sprites, const Raster* atlases, int32_t atlasCount) {
    Raster screen(screen::kWidth, screen::kHeight, kClearColour);
    for (const SpriteLine& s : sprites) {
        // The visibility test on the destination, with its size taken from the source.
        const int64_t right = int64_t(s.x) + s.width;
        const int64_t bottom = int64_t(s.y) + s.height;
        // The sums are 64-bit so that a large position plus size cannot overflow. Touching an edge
        // counts as visible: x = -16 with width 16 gives right = 0 and passes, but its columns -16
        // to -1 are then all clipped below.
        if (right < 0 || s.x > screen::kWidth || bottom < 0 || s.y > screen::kHeight) continue;
        // Guards the index into atlases; with atlasCount 0 the array is never touched.
        if (s.texture < 0 || s.texture >= atlasCount) continue;
        const Raster& atlas = atlases[s.texture];
        for (int32_t dy = 0; dy < s.height; ++dy) {
            for (int32_t dx = 0; dx < s.width; ++dx) {
                const int32_t ax = s.left + dx, ay = s.top + dy;
                const int32_t sx = s.x + dx, sy = s.y + dy;
                // Source and destination are tested for each texel, so a rectangle that overruns
                // its atlas still draws the part inside: left = -2 with width 8 draws only dx 2 to
                // 7.
                if (!atlas.Contains(ax, ay) || !screen.Contains(sx, sy)) continue;
                const Rgb c = atlas.At(ax, ay);
                // A later sprite overwrites an earlier one, and a transparent texel keeps whatever
                // is already beneath it, so the order of the list decides what is on top.
                if (c != kTransparent) screen.Put(sx, sy, c);
            }
        }
    }
    return screen;
}
