// The help's pages: their text, their sprites and the captures page's example.
#include "modern/help_pages.h"

#include <string_view>

#include "draw/atlas_map.h"
#include "game/board.h"

namespace modern {

namespace {

constexpr Ink T = Ink::Text;
constexpr Ink A = Ink::Accent;
constexpr Ink F = Ink::Faint;

// clang-format off
constexpr HelpText kBoard[] = {
    {40, 26, 3, A, "THE BOARD"},
    {40, 64, 2, T, "Eight columns of thirteen cells. Every disc"},
    {40, 82, 2, T, "is light on one side and dark on the other."},
    {40, 100, 2, T, "A new disc appears at the top of the fifth"},
    {40, 118, 2, T, "column and falls a row at a time; it stops"},
    {40, 136, 2, T, "on the disc below it."},
    {80, 168, 2, T, "light"},
    {200, 168, 2, T, "dark"},
    {40, 206, 2, A, "Left, Right"},
    {196, 206, 2, T, "steer the falling disc;"},
    {196, 224, 2, T, "hold the key to keep it going"},
    {40, 242, 2, A, "Down"},
    {196, 242, 2, T, "hold it to drop the disc fast"},
    {40, 270, 2, T, "The panel beside the board shows the next"},
    {40, 288, 2, T, "two discs. The TOP one comes next."},
    {90, 320, 2, A, "\x03 next"},
    {90, 353, 2, T, "\x03 after it"},
    {40, 390, 2, F, "A held key moves the disc every 6 frames: a"},
    {40, 408, 2, F, "tap shorter than 0.1 s can be missed."},
};

constexpr HelpText kCaptures[] = {
    {40, 26, 3, A, "CAPTURES"},
    {40, 64, 2, T, "When the disc lands it looks along its row,"},
    {40, 82, 2, T, "straight down and along the four diagonals."},
    {40, 100, 2, T, "A line of discs of the other colour that"},
    {40, 118, 2, T, "ends in a disc of the landing colour is"},
    {40, 136, 2, T, "captured: those discs turn over."},
    {230, 200, 2, A, "3 discs turned:"},
    {230, 220, 2, T, "1 + 2 + 3 = 6 points"},
    {40, 290, 2, T, "Each disc captured by one landing scores one"},
    {40, 308, 2, T, "more than the one before it: 1, 2, 3 and so"},
    {40, 326, 2, T, "on, so a landing that turns five discs"},
    {40, 344, 2, T, "scores 15."},
    {40, 372, 2, T, "Once the discs have turned, discs fall into"},
    {40, 390, 2, T, "any gaps."},
};

constexpr HelpText kRows[] = {
    {40, 26, 3, A, "ROWS"},
    {40, 64, 2, T, "Every full row of a single colour vanishes:"},
    {40, 82, 2, T, "400 points, 800 more for a second row at"},
    {40, 100, 2, T, "the same moment, 1200 more for a third..."},
    {40, 176, 2, T, "After every eighth disc a new row rises from"},
    {40, 194, 2, T, "the bottom and pushes everything up; a disc"},
    {40, 212, 2, T, "pushed off the top is gone. A row also rises"},
    {40, 230, 2, T, "when a column holds fewer than three discs."},
    {40, 248, 2, T, "Each new row brings one special disc."},
    {40, 280, 2, A, "GAME OVER"},
    {40, 300, 2, T, "The game is over when, after the board has"},
    {40, 318, 2, T, "come to rest, the cell where a new disc"},
    {40, 336, 2, T, "appears is taken. Space starts the next."},
    {40, 364, 2, T, "The three best scores are shown on the"},
    {40, 382, 2, T, "right; a game's score joins them when the"},
    {40, 400, 2, T, "next game starts or when you quit."},
};

constexpr HelpText kSpecials[] = {
    {40, 26, 3, A, "SPECIAL DISCS"},
    {84, 64, 2, A, "Stone"},
    {160, 64, 2, T, "never turns over, and a line"},
    {84, 82, 2, T, "stops in front of it. A stone of the"},
    {84, 100, 2, T, "landing colour closes a line."},
    {84, 132, 2, A, "Hidden"},
    {172, 132, 2, T, "(?) shows what it is halfway"},
    {84, 150, 2, T, "through being captured, and goes off"},
    {84, 168, 2, T, "once the board rests. The colour it was"},
    {84, 186, 2, T, "captured to decides what it does:"},
    {84, 218, 2, A, "Blast"},
    {160, 218, 2, T, "dark: clears the 3 x 3 block"},
    {84, 236, 2, T, "around it, stones too. Light: every"},
    {84, 254, 2, T, "stone turns into an ordinary disc."},
    {84, 286, 2, A, "Paint"},
    {160, 286, 2, T, "turns its whole column to the"},
    {84, 304, 2, T, "colour it does not show."},
    {84, 336, 2, A, "Shift"},
    {160, 336, 2, T, "moves every column one place:"},
    {84, 354, 2, T, "left in the light colour, right in the"},
    {84, 372, 2, T, "dark one; the column pushed off one"},
    {84, 390, 2, T, "edge comes back at the other."},
    {40, 420, 2, F, "A special disc that vanishes does nothing."},
};

constexpr HelpText kPace[] = {
    {40, 26, 3, A, "THE PACE SHOW"},
    {120, 70, 2, T, "The discs fall faster as the"},
    {120, 88, 2, T, "game goes on: a row every 2 s at"},
    {120, 106, 2, T, "first, five rows a second at the top."},
    {40, 150, 2, T, "After about 120 discs, and again when the"},
    {40, 168, 2, T, "pace reaches its top some 130 discs later,"},
    {40, 186, 2, T, "the game stops for about six seconds: the"},
    {40, 204, 2, T, "mascot puts on a show, and plain discs here"},
    {40, 222, 2, T, "and there turn into hidden ones. It is no"},
    {40, 240, 2, T, "freeze: play goes on by itself."},
    {40, 258, 2, T, "After the second show the pace drops back a"},
    {40, 276, 2, T, "little; the show comes again each time the"},
    {40, 294, 2, T, "pace climbs back to the top."},
    {40, 330, 2, T, "Between the shows the mascot tells how high"},
    {40, 348, 2, T, "the discs are piled: its face changes once"},
    {40, 366, 2, T, "a column holds seven discs, again at ten."},
};

constexpr HelpText kKeys[] = {
    {40, 26, 3, A, "KEYS"},
    {40, 62, 2, A, "Keyboard"},
    {40, 82, 2, T, "Space"},           {236, 82, 2, T, "start a game"},
    {40, 100, 2, T, "Left, Right"},     {236, 100, 2, T, "move the disc"},
    {40, 118, 2, T, "Down"},            {236, 118, 2, T, "drop it fast"},
    {40, 136, 2, T, "Escape"},          {236, 136, 2, T, "quit (in play: asks first)"},
    {40, 154, 2, T, "P, Pause"},        {236, 154, 2, T, "pause and resume"},
    {40, 172, 2, T, "F1 / F2"},         {236, 172, 2, T, "this help / the options"},
    {40, 190, 2, T, "M, -, ="},         {236, 190, 2, T, "mute, volume down, up"},
    {40, 208, 2, T, "F11, Alt+Enter"},  {236, 208, 2, T, "window or whole screen"},
    {40, 240, 2, A, "Gamepad"},
    {40, 260, 2, T, "d-pad, stick"},    {236, 260, 2, T, "move and drop the disc"},
    {40, 278, 2, T, "A (south)"},       {236, 278, 2, T, "Space"},
    {40, 296, 2, T, "Start"},           {236, 296, 2, T, "pause and resume"},
    {40, 314, 2, T, "In the options"},  {236, 314, 2, T, "d-pad, A changes, B back"},
    {40, 346, 2, T, "More keys for the game's five keys: in the"},
    {40, 364, 2, T, "options (F2). Keys count only for the game's"},
    {40, 382, 2, T, "window unless the options say any window."},
};

constexpr HelpText kPlaces[] = {
    {40, 26, 3, A, "YOUR SCORES"},
    {40, 64, 2, T, "The three best scores are kept in the file"},
    {40, 82, 2, T, "Karvun.dat: beside the game's Bild and Ton"},
    {40, 100, 2, T, "folders when the game starts there, and"},
    {40, 118, 2, T, "otherwise in ~/.local/share/karvun/."},
    {40, 136, 2, F, "This game keeps them in:"},
    {40, 192, 2, T, "The window, the volume, the options and"},
    {40, 210, 2, T, "the keys are kept in settings.ini, in"},
    {40, 228, 2, T, "~/.config/karvun/ unless XDG_CONFIG_HOME"},
    {40, 246, 2, T, "says otherwise."},
    {40, 264, 2, F, "This game keeps them in:"},
    {40, 320, 2, T, "karvun --record FILE records a game, and"},
    {40, 338, 2, T, "karvun --replay FILE shows it again."},
    {40, 370, 2, T, "The help opens by itself on the first start"},
    {40, 388, 2, T, "only: F1 brings it back at any time."},
};

constexpr HelpText kPlacesWindows[] = {
    {40, 26, 3, A, "YOUR SCORES"},
    {40, 64, 2, T, "The three best scores are kept in the file"},
    {40, 82, 2, T, "Karvun.dat: beside karvun.exe when its"},
    {40, 100, 2, T, "folder can be written, otherwise (and always"},
    {40, 118, 2, T, "when installed) in %APPDATA%\\Karvun."},
    {40, 136, 2, F, "This game keeps them in:"},
    {40, 192, 2, T, "The window, the volume, the options and"},
    {40, 210, 2, T, "the keys are kept in settings.ini, in the"},
    {40, 228, 2, T, "same folder as the scores."},
    {40, 264, 2, F, "This game keeps them in:"},
    {40, 320, 2, T, "karvun.exe --record FILE records a game,"},
    {40, 338, 2, T, "and karvun.exe --replay FILE shows it again."},
    {40, 370, 2, T, "The help opens by itself on the first start"},
    {40, 388, 2, T, "only: F1 brings it back at any time."},
};

constexpr HelpText kPlacesBrowser[] = {
    {40, 26, 3, A, "YOUR SCORES"},
    {40, 64, 2, T, "The three best scores are kept in this"},
    {40, 82, 2, T, "browser's storage for the page's site, as"},
    {40, 100, 2, T, "the file Karvun.dat. Clearing the site's"},
    {40, 118, 2, T, "data in the browser forgets them."},
    {40, 136, 2, F, "This game keeps them in:"},
    {40, 192, 2, T, "The volume and the options are kept there"},
    {40, 210, 2, T, "too, as settings.ini."},
    {40, 264, 2, F, "This game keeps them in:"},
    {40, 320, 2, T, "\"Save recording\" downloads the games played"},
    {40, 338, 2, T, "so far; \"Show recording\" plays one again."},
    {40, 370, 2, T, "The help opens by itself on the first start"},
    {40, 388, 2, T, "only: F1 brings it back at any time."},
};
// clang-format on

PlacesWords g_placesWords = PlacesWords::Linux;

const char* g_scoresFile = nullptr;
const char* g_settingsFile = nullptr;

// A disc of the board's atlas with its cell's tile under it, as the board shows them.
void AddCell(Overlay& overlay, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::kCellTile, x, y);
}
void AddDisc(Overlay& overlay, int32_t kind, int32_t face, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::Disc(kind, face), x, y);
}

// A path in the normal font, cut at its start behind "..." when it does not fit the panel: its end, the
// file and the folders nearest it, is what tells one place from another.
void AddPath(Overlay& overlay, const char* path, int32_t y) {
    if (path == nullptr) return;
    std::string_view text = path;
    const int32_t room = kHelpWidth - 40;
    constexpr std::string_view kCut = "...";
    if (TextWidth(text, 2) <= room) {
        AddText(overlay, text, 40, y, 2, Ink::Accent);
        return;
    }
    while (!text.empty() && TextWidth(kCut, 2) + 2 + TextWidth(text, 2) > room)
        text.remove_prefix(1);
    AddText(overlay, kCut, 40, y, 2, Ink::Accent);
    AddText(overlay, text, 40 + TextWidth(kCut, 2) + 2, y, 2, Ink::Accent);
}

// The captures page's example: a light disc falls beside three dark ones closed by a light one, lands, and
// the three turn over, frame by frame, again and again.
void AddCaptureExample(Overlay& overlay, uint64_t clockMs) {
    constexpr int32_t kX = 40;
    constexpr int32_t kY = 170;
    constexpr int32_t kPitch = 33;
    const auto phase = static_cast<int32_t>(clockMs / 450 % 10);
    for (int32_t c = 0; c < 5; ++c)
        for (int32_t r = 0; r < 3; ++r)
            AddCell(overlay, kX + kPitch * c, kY + kPitch * r);
    // The flip frames from dark (4) to light (0), one a step once the disc has landed.
    const int32_t turned = phase < 3 ? 4 : (phase < 7 ? 4 - (phase - 2) : 0);
    const int32_t bottom = kY + 2 * kPitch + 1;
    AddDisc(overlay, CellKind::Plain, 0, kX + 1, bottom);
    for (int32_t c = 1; c <= 3; ++c)
        AddDisc(overlay, CellKind::Plain, turned, kX + kPitch * c + 1, bottom);
    const int32_t fallRow = phase < 2 ? phase : 2;
    AddDisc(overlay, CellKind::Plain, 0, kX + kPitch * 4 + 1, kY + kPitch * fallRow + 1);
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
            AddCaptureExample(overlay, clockMs);
            break;
        case 2:
            for (int32_t c = 0; c < kColumns; ++c) {
                AddCell(overlay, 40 + 33 * c, 124);
                AddDisc(overlay, CellKind::Plain, 4, 41 + 33 * c, 125);
            }
            AddText(overlay, "+400", 320, 134, 2, Ink::Accent);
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
        AddText(overlay, line.text, line.x, line.y, line.scale, line.ink);
    AddPageSprites(overlay, page, clockMs);
    // The page number and the keys that leave or turn the page.
    char number[] = "Page 1 of 7";
    number[5] = static_cast<char>('1' + page);
    number[10] = static_cast<char>('0' + kHelpPageCount);
    const int32_t footY = kHelpTop + kHelpHeight - 18;
    AddText(overlay, number, kHelpLeft + kHelpWidth - 20 - TextWidth(number, 1), kHelpTop + 12, 1,
            Ink::Faint);
    constexpr std::string_view kFoot =
        "\x03 \x04  turn the page      F2  options      any other key  back to the game";
    AddText(overlay, kFoot, kHelpLeft + (kHelpWidth - TextWidth(kFoot, 1)) / 2, footY, 1, Ink::Faint);
}

}  // namespace modern
