// karvun-overlay-shot: one frame of the simulator's sprite trace with a picture of the players' features over
// it (a help page, the options, the paused picture, or the assists), into a PNG: the pictures of the docs,
// made without a window.
// Usage: karvun-overlay-shot [--assets DIR] [--language CODE] --trace FILE FRAME OUTPUT.png WHAT
//   WHAT: help1 to help7, options, pause, or assists (every assist on, over the game as the frame left it)
//   CODE: the language of the texts (en, ja, de, fr, es); English without it
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "formats/trace_format.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/ranking.h"
#include "modern/assists.h"
#include "modern/help_pages.h"
#include "modern/language.h"
#include "modern/options.h"
#include "modern/overlay.h"
#include "tools/assetgen/bmp_file.h"
#include "tools/assetgen/png_file.h"
#include "tools/screenshot/sprite_frame.h"

namespace {

// Returns the exit code 1, so that main can report and leave in one statement; wrong usage exits
// with 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "karvun-overlay-shot: %s\n", message.c_str());
    return 1;
}

// c over the pixel by c's alpha, as the back ends blend a filled rectangle.
void Blend(Raster& picture, int32_t x, int32_t y, uint32_t argb) {
    // Pixels outside the picture are skipped, so rectangles may hang over its edges.
    if (!picture.Contains(x, y)) return;
    const double a = double(argb >> 24) / 255.0;
    const Rgb ink{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)};
    picture.Put(x, y, Mix(picture.At(x, y), ink, a));
}

void Paint(Raster& picture, const modern::Overlay& overlay, const Raster* atlases) {
    // The dimming comes first, so it darkens the game's frame alone and leaves the rectangles and
    // sprites at full strength. The colour is black with alpha 128 of 255, about half.
    if (overlay.dim)
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x)
                Blend(picture, x, y, 0x80000000);
    // Rectangles blend in list order, a later one over an earlier one, and the sprites go on top
    // of them all. The right and bottom edges are exclusive, so a width or height of 0 paints
    // nothing.
    for (size_t i = 0; i < overlay.count; ++i) {
        const modern::OverlayRect& r = overlay.rects[i];
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                Blend(picture, x, y, modern::InkColour(r.ink));
    }
    for (size_t i = 0; i < overlay.spriteCount; ++i) {
        const modern::OverlaySprite& s = overlay.sprites[i];
        // The sprite's atlas number indexes the array that main fills, so it must be 0 or 1.
        const Raster& atlas = atlases[s.atlas];
        for (int32_t v = s.source.top; v < s.source.bottom; ++v)
            for (int32_t u = s.source.left; u < s.source.right; ++u)
                if (atlas.At(u, v) != kTransparent)
                    picture.Put(s.x + u - s.source.left, s.y + v - s.source.top, atlas.At(u, v));
    }
}

// The board and ranking of a frame line of the trace.
void FromLine(const trace::FrameLine& line, Board& board, Ranking& ranking) {
    // Empty cells are skipped in the loop and keep the values of a fresh board, so the board has
    // to be reset first.
    board = Board{};
    for (int32_t i = 0; i < kCells; ++i) {
        // Each cell takes three characters, so cell 2 is at 6 to 8. A cell "125" means kind 1,
        // face 2 and target 5.
        const std::string cell = line.board.substr(size_t(3 * i), 3);
        if (cell == "...") continue;
        board.kind[i] = cell[0] - '0';
        board.face[i] = cell[1] - '0';
        board.target[i] = cell[2] - '0';
    }
    board.pieceColour = line.piece;
    board.nextColour = line.next;
    board.afterNextColour = line.afterNext;
    board.pieceColumn = line.column;
    board.pieceRow = line.row;
    board.pace = line.pace;
    ranking.current = line.current;
    for (int32_t k = 0; k < 3; ++k)
        ranking.best[k] = line.best[k];
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets";
    std::string tracePath;
    std::string language = "en";
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options may stand anywhere among the other arguments. One that comes last, without its
        // value, is counted as a positional argument, as is an unknown option.
        if ((arg == "--assets" || arg == "--trace" || arg == "--language") && i + 1 < argc) {
            (arg == "--assets" ? assets : arg == "--trace" ? tracePath : language) = argv[++i];
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3 || tracePath.empty()) {
        std::fprintf(
            stderr,
            "usage: karvun-overlay-shot [--assets DIR] [--language CODE] --trace FILE FRAME OUTPUT.png "
            "WHAT\n");
        return 2;
    }
    const std::optional<modern::Language> spoken = modern::LanguageFromName(language);
    // English is accepted even when the lookup finds nothing for it, and the next line then falls
    // back to it.
    if (!spoken && language != "en") return Fail("no catalog for the language " + language);
    modern::UsePlayerLanguage(spoken.value_or(modern::Language::English));
    int64_t frame = 0;
    const std::string& f = positional[0];
    // The whole argument has to be a number: for "12x" the parsing stops at the x, short of the
    // end, and is refused. A number too large for int64_t is refused through ec.
    if (const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), frame);
        ec != std::errc{} || p != f.data() + f.size() || frame < 1)
        return Fail("the frame must be a whole number from 1 up: " + f);
    const std::string& what = positional[2];

    Raster atlases[2];
    std::string error;
    // The order matters: sprites refer to the atlases by these positions, 0 and 1.
    const char* names[2] = {"/Bild/Karvun.bmp", "/Bild/Ranking.bmp"};
    for (int32_t t = 0; t < 2; ++t)
        if (!LoadBmp(assets + names[t], atlases[t], error)) return Fail(error);

    std::ifstream in(tracePath);
    if (!in) return Fail(tracePath + ": cannot open");
    std::vector<SpriteLine> sprites;
    if (!ReadFrameSprites(in, frame, sprites, error)) return Fail(tracePath + ": " + error);
    Raster picture = ComposeFrame(sprites, atlases, 2);

    // The frame's line and the one before it: where the falling disc was drawn from.
    std::ifstream again(tracePath);
    std::string text;
    trace::FrameLine before, now;
    bool played = false, found = false;
    modern::GameNumbers numbers;  // counted over the frames as the game's pass observer counts them
    // The first frame is compared with a title screen and a score of 0.
    int32_t lastState = GameState::Title;
    int32_t lastScore = 0;
    // The trace is read again from its top, since the counted numbers and played depend on all the
    // frames up to the wanted one. Lines after that frame are not read.
    while (std::getline(again, text)) {
        if (trace::KindOf(text) != trace::LineKind::Frame) continue;
        trace::FrameLine line;
        if (!trace::ReadFrameLine(text, line, error)) return Fail(tracePath + ": " + error);
        int32_t turned = 0;
        for (int32_t i = 0; i < kCells; ++i) {
            // Counts the discs still turning: a filled cell whose kind is not 0 and whose face
            // differs from its target. "112" counts, while "122" and "012" do not.
            const std::string cell = line.board.substr(size_t(3 * i), 3);
            turned += cell != "..." && cell[0] != '0' && cell[1] != cell[2] ? 1 : 0;
        }
        // This must come before lastState and lastScore are updated, as it needs the previous
        // frame's values: a score going from 100 to 120 is passed as a gain of 20.
        modern::CountGameNumbers(numbers, lastState, line.state, turned, line.current - lastScore);
        lastState = line.state;
        lastScore = line.current;
        // When the trace has no line for the preceding frame, before keeps its initial values.
        if (line.frame == frame - 1) before = line;
        // Only earlier frames count. A title frame with played set therefore comes after a game,
        // which is how the assists below tell it from the opening title.
        if (line.frame < frame && line.state != GameState::Title) played = true;
        if (line.frame == frame) {
            now = line;
            found = true;
            break;
        }
    }
    if (!found) return Fail("no frame " + f + " in " + tracePath);

    static modern::Overlay overlay;
    // The length is checked before what[4] is read. "help3" gives page index 2, and a digit beyond
    // the last page falls through to the error at the end.
    if (what.size() == 5 && what.starts_with("help") && what[4] >= '1' &&
        what[4] < '1' + modern::kHelpPageCount) {
        // Fixed example paths keep the help picture independent of the machine and user it is made
        // on.
        modern::UseHelpPlaces("/home/player/.local/share/karvun/Karvun.dat",
                              "/home/player/.config/karvun/settings.ini");
        modern::LayoutHelpPage(overlay, what[4] - '1', 1800);
    } else if (what == "options") {
        modern::OptionsScreen screen;
        // The line is looked up by its setting, so the selection stays on the landing preview if
        // the options change their order.
        screen.selected = modern::OptionLineOf(modern::SettingKey::AssistLandingPreview);
        modern::Settings settings;
        settings.assists.landingPreview = true;
        settings.extraKeys[2].codes[0] = 30;  // A beside Left
        // The count has to match the number of codes filled in above.
        settings.extraKeys[2].count = 1;
        modern::LayoutOptions(overlay, screen, settings);
    } else if (what == "pause") {
        modern::LayoutPause(overlay);
    } else if (what == "assists") {
        Board board;
        Ranking ranking;
        FromLine(now, board, ranking);
        // The disc counts as drawn when the previous frame was falling and this one still falls or
        // has just begun flipping. On the first falling frame after another state it is false. The
        // position passed below is likewise that of the previous frame.
        const bool drawn = before.state == GameState::Falling &&
                           (now.state == GameState::Falling || now.state == GameState::Flipping);
        // The frame points to board, ranking and numbers without owning them, so they must outlive
        // the layout call.
        const modern::GameFrame game{now.state,
                                     &board,
                                     &ranking,
                                     drawn,
                                     before.column,
                                     before.row,
                                     played && now.state == GameState::Title,
                                     now.landingCounter,
                                     &numbers};
        // Each assist is switched on by name, so a new one has to be added here to show in the
        // picture.
        modern::Assists all;
        all.landingPreview = all.markedDisc = all.nextLabel = all.gameOverCaption = all.paceCaption = true;
        all.paceReadout = all.gameNumbers = true;
        modern::LayoutAssists(overlay, game, all);
    } else {
        return Fail("WHAT is help1 to help7, options, pause or assists, not " + what);
    }
    // Whichever branch ran has only filled the overlay; it reaches the composed frame here.
    Paint(picture, overlay, atlases);
    if (!WriteFileBytes(positional[1], EncodePng(picture), error)) return Fail(error);
    return 0;
}
