// The help's pages: their text, their sprites and the captures page's example.
#include "modern/help_pages.h"

#include <cstdio>
#include <string_view>

#include "draw/atlas_map.h"
#include "game/board.h"
#include "modern/glyph_font.h"
#include "modern/translation.h"

namespace modern {

namespace {

constexpr Ink T = Ink::Text;
constexpr Ink A = Ink::Accent;
constexpr Ink F = Ink::Faint;

// clang-format off
constexpr HelpText kBoard[] = {
    {40, 26, 2, A, "THE BOARD"},
    {40, 64, 1, T, "Eight columns of thirteen cells. Every disc"},
    {40, 82, 1, T, "is light on one side and dark on the other."},
    {40, 100, 1, T, "A new disc appears at the top of the fifth"},
    {40, 118, 1, T, "column and falls a row at a time; it stops"},
    {40, 136, 1, T, "on the disc below it."},
    {80, 168, 1, T, "light"},
    {200, 168, 1, T, "dark"},
    {40, 206, 1, A, "Left, Right"},
    {196, 206, 1, T, "steer the falling disc;"},
    {196, 224, 1, T, "hold the key to keep it going"},
    {40, 242, 1, A, "Down"},
    {196, 242, 1, T, "hold it to drop the disc fast"},
    {40, 270, 1, T, "The panel beside the board shows the next"},
    {40, 288, 1, T, "two discs. The TOP one comes next."},
    {90, 320, 1, A, "\x03 next"},
    {90, 353, 1, T, "\x03 after it"},
    {40, 390, 1, F, "A held key moves the disc every 6 frames: a"},
    {40, 408, 1, F, "tap shorter than 0.1 s can be missed."},
};

constexpr HelpText kCaptures[] = {
    {40, 26, 2, A, "CAPTURES"},
    {40, 64, 1, T, "When the disc lands it looks along its row,"},
    {40, 82, 1, T, "straight down and along the four diagonals."},
    {40, 100, 1, T, "A line of discs of the other colour that"},
    {40, 118, 1, T, "ends in a disc of the landing colour is"},
    {40, 136, 1, T, "captured: those discs turn over."},
    {230, 190, 1, A, "3 discs turned:"},
    {230, 210, 1, T, "1 + 2 + 3 = 6 points"},
    {230, 264, 1, A, "A stone is passed over:"},
    {230, 284, 1, T, "2 turned, 1 + 2 = 3 points"},
    {40, 318, 1, T, "Each disc captured by one landing scores one"},
    {40, 336, 1, T, "more than the one before it: 1, 2, 3 and so"},
    {40, 354, 1, T, "on, so a landing that turns five discs"},
    {40, 372, 1, T, "scores 15."},
    {40, 396, 1, T, "Once the discs have turned, discs fall into"},
    {40, 414, 1, T, "any gaps."},
};

constexpr HelpText kRows[] = {
    {40, 26, 2, A, "ROWS"},
    {40, 64, 1, T, "Every full row of a single colour vanishes:"},
    {40, 82, 1, T, "400 points, 800 more for a second row at"},
    {40, 100, 1, T, "the same moment, 1200 more for a third..."},
    {40, 176, 1, T, "After every eighth disc a new row rises from"},
    {40, 194, 1, T, "the bottom and pushes everything up; a disc"},
    {40, 212, 1, T, "pushed off the top is gone. A row also rises"},
    {40, 230, 1, T, "when a column holds fewer than three discs."},
    {40, 248, 1, T, "Each new row brings one special disc."},
    {40, 280, 1, A, "GAME OVER"},
    {40, 300, 1, T, "The game is over when, after the board has"},
    {40, 318, 1, T, "come to rest, the cell where a new disc"},
    {40, 336, 1, T, "appears is taken. Space starts the next."},
    {40, 364, 1, T, "The three best scores are shown on the"},
    {40, 382, 1, T, "right; a game's score joins them when the"},
    {40, 400, 1, T, "next game starts or when you quit."},
};

constexpr HelpText kSpecials[] = {
    {40, 26, 2, A, "SPECIAL DISCS"},
    {84, 64, 1, A, "Stone"},
    {160, 64, 1, T, "never turns over. A line looks"},
    {84, 82, 1, T, "past it for its closing disc (a stone"},
    {84, 100, 1, T, "can close it); only those before it turn."},
    {84, 132, 1, A, "Hidden"},
    {172, 132, 1, T, "(?) shows what it is halfway"},
    {84, 150, 1, T, "through being captured, and goes off"},
    {84, 168, 1, T, "once the board rests. The colour it was"},
    {84, 186, 1, T, "captured to decides what it does:"},
    {84, 218, 1, A, "Blast"},
    {160, 218, 1, T, "dark: clears the 3 x 3 block"},
    {84, 236, 1, T, "around it, stones too. Light: every"},
    {84, 254, 1, T, "stone turns into an ordinary disc."},
    {84, 286, 1, A, "Paint"},
    {160, 286, 1, T, "turns its whole column to the"},
    {84, 304, 1, T, "colour it does not show."},
    {84, 336, 1, A, "Shift"},
    {160, 336, 1, T, "moves every column one place:"},
    {84, 354, 1, T, "left in the light colour, right in the"},
    {84, 372, 1, T, "dark one; the column pushed off one"},
    {84, 390, 1, T, "edge comes back at the other."},
    {40, 420, 1, F, "A special disc that vanishes does nothing."},
};

constexpr HelpText kPace[] = {
    {40, 26, 2, A, "THE PACE SHOW"},
    {120, 70, 1, T, "The discs fall faster as the"},
    {120, 88, 1, T, "game goes on: a row every 2 s at"},
    {120, 106, 1, T, "first, five rows a second at the top."},
    {40, 150, 1, T, "After about 120 discs, and again when the"},
    {40, 168, 1, T, "pace reaches its top some 130 discs later,"},
    {40, 186, 1, T, "the game stops for about six seconds: the"},
    {40, 204, 1, T, "mascot puts on a show, and plain discs here"},
    {40, 222, 1, T, "and there turn into hidden ones. It is no"},
    {40, 240, 1, T, "freeze: play goes on by itself."},
    {40, 258, 1, T, "After the second show the pace drops back a"},
    {40, 276, 1, T, "little; the show comes again each time the"},
    {40, 294, 1, T, "pace climbs back to the top."},
    {40, 330, 1, T, "Between the shows the mascot tells how high"},
    {40, 348, 1, T, "the discs are piled: its face changes once"},
    {40, 366, 1, T, "a column holds seven discs, again at ten."},
};

constexpr HelpText kKeys[] = {
    {40, 26, 2, A, "KEYS"},
    {40, 62, 1, A, "Keyboard"},
    {40, 82, 1, T, "Space"},           {236, 82, 1, T, "start a game"},
    {40, 100, 1, T, "Left, Right"},     {236, 100, 1, T, "move the disc"},
    {40, 118, 1, T, "Down"},            {236, 118, 1, T, "drop it fast"},
    {40, 136, 1, T, "Escape"},          {236, 136, 1, T, "quit (in play: asks first)"},
    {40, 154, 1, T, "P, Pause"},        {236, 154, 1, T, "pause and resume"},
    {40, 172, 1, T, "F1 / F2"},         {236, 172, 1, T, "this help / the options"},
    {40, 190, 1, T, "M, -, ="},         {236, 190, 1, T, "mute, volume down, up"},
    {40, 208, 1, T, "F11, Alt+Enter"},  {236, 208, 1, T, "window or whole screen"},
    {40, 240, 1, A, "Gamepad"},
    {40, 260, 1, T, "d-pad, stick"},    {236, 260, 1, T, "move and drop the disc"},
    {40, 278, 1, T, "A (south)"},       {236, 278, 1, T, "Space"},
    {40, 296, 1, T, "Start"},           {236, 296, 1, T, "pause and resume"},
    {40, 314, 1, T, "In the options"},  {236, 314, 1, T, "d-pad, A changes, B back"},
    {40, 346, 1, T, "More keys for the game's five keys: in the"},
    {40, 364, 1, T, "options (F2). Keys count only for the game's"},
    {40, 382, 1, T, "window unless the options say any window."},
};

constexpr HelpText kPlaces[] = {
    {40, 26, 2, A, "YOUR SCORES"},
    {40, 64, 1, T, "The three best scores are kept in the file"},
    {40, 82, 1, T, "Karvun.dat: beside the game's Bild and Ton"},
    {40, 100, 1, T, "folders when the game starts there, and"},
    {40, 118, 1, T, "otherwise in ~/.local/share/karvun/."},
    {40, 136, 1, F, "This game keeps them in:"},
    {40, 192, 1, T, "The window, the volume, the options and"},
    {40, 210, 1, T, "the keys are kept in settings.ini, in"},
    {40, 228, 1, T, "~/.config/karvun/ unless XDG_CONFIG_HOME"},
    {40, 246, 1, T, "says otherwise."},
    {40, 264, 1, F, "This game keeps them in:"},
    {40, 320, 1, T, "karvun --record FILE records a game, and"},
    {40, 338, 1, T, "karvun --replay FILE shows it again."},
    {40, 370, 1, T, "The help opens by itself on the first start"},
    {40, 388, 1, T, "only: F1 brings it back at any time."},
};

constexpr HelpText kPlacesWindows[] = {
    {40, 26, 2, A, "YOUR SCORES"},
    {40, 64, 1, T, "The three best scores are kept in the file"},
    {40, 82, 1, T, "Karvun.dat: beside karvun.exe when its"},
    {40, 100, 1, T, "folder can be written, otherwise (and always"},
    {40, 118, 1, T, "when installed) in %APPDATA%\\Karvun."},
    {40, 136, 1, F, "This game keeps them in:"},
    {40, 192, 1, T, "The window, the volume, the options and"},
    {40, 210, 1, T, "the keys are kept in settings.ini, in the"},
    {40, 228, 1, T, "same folder as the scores."},
    {40, 264, 1, F, "This game keeps them in:"},
    {40, 320, 1, T, "karvun.exe --record FILE records a game,"},
    {40, 338, 1, T, "and karvun.exe --replay FILE shows it again."},
    {40, 370, 1, T, "The help opens by itself on the first start"},
    {40, 388, 1, T, "only: F1 brings it back at any time."},
};

constexpr HelpText kPlacesBrowser[] = {
    {40, 26, 2, A, "YOUR SCORES"},
    {40, 64, 1, T, "The three best scores are kept in this"},
    {40, 82, 1, T, "browser's storage for the page's site, as"},
    {40, 100, 1, T, "the file Karvun.dat. Clearing the site's"},
    {40, 118, 1, T, "data in the browser forgets them."},
    {40, 136, 1, F, "This game keeps them in:"},
    {40, 192, 1, T, "The volume and the options are kept there"},
    {40, 210, 1, T, "too, as settings.ini."},
    {40, 264, 1, F, "This game keeps them in:"},
    {40, 320, 1, T, "\"Save recording\" downloads the games played"},
    {40, 338, 1, T, "so far; \"Show recording\" plays one again."},
    {40, 370, 1, T, "The help opens by itself on the first start"},
    {40, 388, 1, T, "only: F1 brings it back at any time."},
};
// clang-format on

PlacesWords g_placesWords = PlacesWords::Linux;

// The rules pages' examples; the tests land each disc with the game's own rules.
constexpr HelpExample kExamples[] = {
    {1,
     40,
     160,
     3,
     {".....", ".....", "LDDD."},
     4,
     2,
     0,
     {".....", ".....", "LLLLL"},
     3,
     6,
     "1 + 2 + 3 = 6 points"},
    {1, 40, 266, 1, {".LLSD"}, 0, 0, 1, {"DDDSD"}, 2, 3, "2 turned, 1 + 2 = 3 points"},
    {2, 40, 124, 1, {"DDDDDDD."}, 7, 0, 1, {"........"}, 0, 400, "+400"},
};

const char* g_scoresFile = nullptr;
const char* g_settingsFile = nullptr;

// A disc of the board's atlas with its cell's tile under it, as the board shows them.
void AddCell(Overlay& overlay, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::kCellTile, x, y);
}
void AddDisc(Overlay& overlay, int32_t kind, int32_t face, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::Disc(kind, face), x, y);
}

// A path in the players' font, cut at its start behind "..." when it does not fit the panel: its end, the
// file and the folders nearest it, is what tells one place from another.
void AddPath(Overlay& overlay, const char* path, int32_t y) {
    if (path == nullptr) return;
    std::string_view text = path;
    const int32_t room = kHelpWidth - 40;
    constexpr std::string_view kCut = "...";
    if (LabelWidth(text, 1) <= room) {
        AddLabel(overlay, text, 40, y, 1, Ink::Accent);
        return;
    }
    // Cut at a character's start, never inside one.
    while (!text.empty() && LabelWidth(kCut, 1) + LabelWidth(text, 1) > room) {
        size_t next = 0;
        NextCodePoint(text, next);
        text.remove_prefix(next);
    }
    AddLabel(overlay, kCut, 40, y, 1, Ink::Accent);
    AddLabel(overlay, text, 40 + LabelWidth(kCut, 1), y, 1, Ink::Accent);
}

// A letter of an example's cells as the disc it draws: its kind and its face.
bool DiscOfLetter(char letter, int32_t& kind, int32_t& face) {
    kind = letter == 'S' || letter == 's' ? CellKind::Stone : CellKind::Plain;
    face = letter == 'D' || letter == 's' ? 4 : 0;
    return letter != '.';
}

// An example, again and again: the disc falls to its cell (or is there from the start when it lands in the
// top row), then the discs it captures turn over frame by frame, and the cells rest as they end.
void AddExample(Overlay& overlay, const HelpExample& example, uint64_t clockMs) {
    constexpr int32_t kPitch = 33;
    const auto phase = static_cast<int32_t>(clockMs / 450 % 10);
    const auto width = static_cast<int32_t>(std::string_view(example.before[0]).size());
    const int32_t landed = example.landingRow;  // the phase at which the disc is down
    for (int32_t r = 0; r < example.rowCount; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const int32_t x = example.x + kPitch * c;
            const int32_t y = example.y + kPitch * r;
            AddCell(overlay, x, y);
            int32_t kind = 0, face = 0, endKind = 0, endFace = 0;
            const bool there = DiscOfLetter(example.before[r][c], kind, face);
            const bool stays = DiscOfLetter(example.after[r][c], endKind, endFace);
            if (!there) continue;
            // A disc that turns goes one flip frame a step once the disc has landed; one that vanishes goes.
            if (stays && endFace != face && phase > landed) {
                const int32_t steps = phase - landed < 4 ? phase - landed : 4;
                face += endFace > face ? steps : -steps;
            }
            if (!stays && phase > landed + 4) continue;
            AddDisc(overlay, kind, face, x + 1, y + 1);
        }
    }
    const int32_t fallRow = phase < landed ? phase : landed;
    const int32_t discFace = FaceOfColour(example.colour);
    if (example.after[example.landingRow][example.landingColumn] != '.' || phase <= landed + 4)
        AddDisc(overlay, CellKind::Plain, discFace, example.x + kPitch * example.landingColumn + 1,
                example.y + kPitch * fallRow + 1);
}

void AddPageExamples(Overlay& overlay, int32_t page, uint64_t clockMs) {
    for (const HelpExample& example : kExamples)
        if (example.page == page) AddExample(overlay, example, clockMs);
}

std::span<const HelpText> PageText(int32_t page) {
    switch (page) {
        case 0:
            return kBoard;
        case 1:
            return kCaptures;
        case 2:
            return kRows;
        case 3:
            return kSpecials;
        case 4:
            return kPace;
        case 5:
            return kKeys;
        default:
            switch (g_placesWords) {
                case PlacesWords::Windows:
                    return kPlacesWindows;
                case PlacesWords::Browser:
                    return kPlacesBrowser;
                default:
                    return kPlaces;
            }
    }
}

void AddPageSprites(Overlay& overlay, int32_t page, uint64_t clockMs) {
    switch (page) {
        case 0:
            AddDisc(overlay, CellKind::Plain, 0, 40, 158);
            AddDisc(overlay, CellKind::Plain, 4, 160, 158);
            // The next-disc panel as the game draws it.
            AddCell(overlay, 41, 307);
            AddCell(overlay, 41, 340);
            AddDisc(overlay, CellKind::Plain, 0, 43, 309);
            AddDisc(overlay, CellKind::Plain, 4, 43, 342);
            AddSprite(overlay, BoardAtlas, atlas::kNextFrame, 40, 306);
            break;
        case 1:
            AddPageExamples(overlay, page, clockMs);
            break;
        case 2:
            AddPageExamples(overlay, page, clockMs);
            AddLabel(overlay, kExamples[2].caption, 320, 133, 1, Ink::Accent);
            break;
        case 3: {
            // Each special disc in both colours, the face of each a second apart.
            const int32_t face = clockMs / 1000 % 2 == 0 ? 0 : 4;
            const int32_t kinds[5] = {CellKind::Stone, CellKind::Mystery, CellKind::Blast, CellKind::Paint,
                                      CellKind::Shift};
            const int32_t ys[5] = {60, 128, 214, 282, 332};
            for (int32_t i = 0; i < 5; ++i)
                AddDisc(overlay, kinds[i], face, 40, ys[i]);
            break;
        }
        case 4:
            AddSprite(overlay, RankingAtlas, atlas::MascotEvent(static_cast<int32_t>(clockMs / 250 % 4)), 40,
                      64);
            for (int32_t m = 0; m < 3; ++m)
                AddSprite(overlay, RankingAtlas, atlas::MascotMood(m), 390 + 74 * m, 383);
            break;
        case 6:
            AddPath(overlay, g_scoresFile, 156);
            AddPath(overlay, g_settingsFile, 284);
            break;
        default:
            break;
    }
}

}  // namespace

std::span<const HelpExample> HelpExamples() {
    return kExamples;
}

std::span<const HelpText> HelpPageText(int32_t page) {
    return PageText(page);
}

void UseHelpPlacesWords(PlacesWords words) {
    g_placesWords = words;
}

void UseHelpPlaces(const char* scoresFile, const char* settingsFile) {
    g_scoresFile = scoresFile;
    g_settingsFile = settingsFile;
}

void LayoutHelpPage(Overlay& overlay, int32_t page, uint64_t clockMs) {
    overlay.dim = true;
    AddRect(overlay, kHelpLeft, kHelpTop, kHelpWidth, kHelpHeight, Ink::Backdrop);
    AddFrame(overlay, kHelpLeft, kHelpTop, kHelpWidth, kHelpHeight, 2, Ink::Accent);
    for (const HelpText& line : PageText(page))
        AddLabel(overlay, line.text, line.x, line.y, line.scale, line.ink);
    AddPageSprites(overlay, page, clockMs);
    // The page number and the keys that leave or turn the page.
    char number[64];
    // TRANSLATORS: the help's page number, top right: the page shown, then the number of pages.
    std::snprintf(number, sizeof number, Tr("Page %d of %d"), page + 1, kHelpPageCount);
    const int32_t footY = kHelpTop + kHelpHeight - 22;
    AddLabel(overlay, number, kHelpLeft + kHelpWidth - 20 - LabelWidth(number, 1), kHelpTop + 10, 1,
             Ink::Faint);
    const std::string_view kFoot =
        // TRANSLATORS: the help's last line; the arrows stand for the keys Left and Right.
        Tr("← →  turn the page      F2  options      any other key  back to the game");
    AddLabel(overlay, kFoot, kHelpLeft + (kHelpWidth - LabelWidth(kFoot, 1)) / 2, footY, 1, Ink::Faint);
}

}  // namespace modern
