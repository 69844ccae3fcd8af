// The help's pages: their text, their sprites and the captures page's example.
#include "modern/help_pages.h"

#include <algorithm>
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

// The pages' paragraphs, each wrapped to its width (0: to the panel's right margin) in the language shown.
// A title is a heading of the page; a lead is a word in the accent before its paragraph's first line.
// clang-format off
constexpr HelpText kBoard[] = {
    {40, 26, 0, 2, A, MarkC("help title", "THE BOARD")},
    {40, 64, 0, 1, T, Mark("Eight columns of thirteen cells. Every disc is light on one side and dark on the other. A new disc appears at the top of the fifth column and falls a row at a time; it stops on the disc below it.")},
    // TRANSLATORS: beside a disc showing its light side.
    {80, 168, 110, 1, T, MarkC("disc side", "light")},
    // TRANSLATORS: beside a disc showing its dark side.
    {200, 168, 0, 1, T, MarkC("disc side", "dark")},
    {40, 206, 150, 1, A, MarkC("key name", "Left, Right")},
    {196, 206, 0, 1, T, Mark("steer the falling disc; hold the key to keep it going")},
    {40, 242, 150, 1, A, MarkC("key name", "Down")},
    {196, 242, 0, 1, T, Mark("hold it to drop the disc fast")},
    {40, 270, 0, 1, T, Mark("The panel beside the board shows the next two discs. The TOP one comes next.")},
    // TRANSLATORS: beside the upper disc of the next-disc panel; the arrow points at it.
    {90, 320, 0, 1, A, Mark("← next")},
    // TRANSLATORS: beside the lower disc of the next-disc panel; the arrow points at it.
    {90, 353, 0, 1, T, Mark("← after it")},
    {40, 390, 0, 1, F, Mark("A held key moves the disc every 6 frames: a tap shorter than 0.1 s can be missed.")},
};

constexpr HelpText kCaptures[] = {
    {40, 26, 0, 2, A, MarkC("help title", "CAPTURES")},
    {40, 64, 0, 1, T, Mark("When the disc lands it looks along its row, straight down and along the four diagonals. A line of discs of the other colour that ends in a disc of the landing colour is captured: those discs turn over.")},
    // TRANSLATORS: beside the first example, over its sum; it always turns three discs.
    {230, 190, 0, 1, A, Mark("3 discs turned:")},
    {230, 210, 0, 1, T, Mark("1 + 2 + 3 = 6 points")},
    // TRANSLATORS: beside the second example, where a line runs past a stone to its closing disc.
    {230, 264, 0, 1, A, Mark("A stone is passed over:")},
    {230, 284, 0, 1, T, Mark("2 turned, 1 + 2 = 3 points")},
    {40, 318, 0, 1, T, Mark("Each disc captured by one landing scores one more than the one before it: 1, 2, 3 and so on, so a landing that turns five discs scores 15.")},
    {40, 396, 0, 1, T, Mark("Once the discs have turned, discs fall into any gaps.")},
};

constexpr HelpText kRows[] = {
    {40, 26, 0, 2, A, MarkC("help title", "ROWS")},
    {40, 64, 0, 1, T, Mark("Every full row of a single colour vanishes: 400 points, 800 more for a second row at the same moment, 1200 more for a third...")},
    {40, 176, 0, 1, T, Mark("After every eighth disc a new row rises from the bottom and pushes everything up; a disc pushed off the top is gone. A row also rises when a column holds fewer than three discs. Each new row brings one special disc.")},
    {40, 280, 0, 1, A, MarkC("help heading", "GAME OVER")},
    {40, 300, 0, 1, T, Mark("The game is over when, after the board has come to rest, the cell where a new disc appears is taken. Space starts the next.")},
    {40, 364, 0, 1, T, Mark("The three best scores are shown on the right; a game's score joins them when the next game starts or when you quit. Today's game (D at the title: the same discs for everyone that day) joins them too.")},
};

constexpr HelpText kSpecials[] = {
    {40, 26, 0, 2, A, MarkC("help title", "SPECIAL DISCS")},
    {84, 64, 0, 1, T, Mark("never turns over. A line looks past it for its closing disc (a stone can close it); only those before it turn."), MarkC("special disc", "Stone")},
    {84, 132, 0, 1, T, Mark("(?) shows what it is halfway through being captured, and goes off once the board rests. The colour it was captured to decides what it does:"), MarkC("special disc", "Hidden")},
    {84, 218, 0, 1, T, Mark("in the dark colour it clears the 3 x 3 block around it, stones too; in the light colour every stone turns into an ordinary disc."), MarkC("special disc", "Blast")},
    {84, 286, 0, 1, T, Mark("turns its whole column to the colour it does not show."), MarkC("special disc", "Paint")},
    {84, 336, 0, 1, T, Mark("moves every column one place: left in the light colour, right in the dark one; the column pushed off one edge comes back at the other."), MarkC("special disc", "Shift")},
    {40, 420, 0, 1, F, Mark("A special disc that vanishes does nothing.")},
};

constexpr HelpText kPace[] = {
    {40, 26, 0, 2, A, MarkC("help title", "THE PACE SHOW")},
    {120, 70, 0, 1, T, Mark("The discs fall faster as the game goes on: a row every 2 s at first, five rows a second at the top.")},
    {40, 150, 0, 1, T, Mark("After about 120 discs, and again when the pace reaches its top some 130 discs later, the game stops for about six seconds: the mascot puts on a show, and plain discs here and there turn into hidden ones. It is no freeze: play goes on by itself.")},
    {40, 258, 0, 1, T, Mark("After the second show the pace drops back a little; the show comes again each time the pace climbs back to the top.")},
    {40, 320, 340, 1, T, Mark("Between the shows the mascot tells how high the discs are piled: its face changes once a column holds seven discs, again at ten.")},
};

constexpr HelpText kKeys[] = {
    {40, 26, 0, 2, A, MarkC("help title", "KEYS")},
    {40, 62, 0, 1, A, MarkC("help heading", "Keyboard")},
    {40, 82, 190, 1, T, MarkC("key name", "Space")},          {236, 82, 0, 1, T, Mark("start a game")},
    {40, 100, 190, 1, T, MarkC("key name", "Left, Right")},   {236, 100, 0, 1, T, Mark("move the disc")},
    {40, 118, 190, 1, T, MarkC("key name", "Down")},          {236, 118, 0, 1, T, Mark("drop it fast")},
    {40, 136, 190, 1, T, MarkC("key name", "Escape")},        {236, 136, 0, 1, T, Mark("quit (in play: asks first)")},
    {40, 154, 190, 1, T, MarkC("key name", "P, Pause")},      {236, 154, 0, 1, T, Mark("pause and resume")},
    {40, 172, 190, 1, T, MarkC("key name", "F1 / F2")},       {236, 172, 0, 1, T, Mark("this help / the options")},
    {40, 190, 190, 1, T, MarkC("key name", "M, -, =")},       {236, 190, 0, 1, T, Mark("mute, volume down, up")},
    {40, 208, 190, 1, T, MarkC("key name", "F11, Alt+Enter")}, {236, 208, 0, 1, T, Mark("window or whole screen")},
    // TRANSLATORS: the key that starts today's game, the same game for everyone on a day.
    {40, 226, 190, 1, T, MarkC("key name", "D")},             {236, 226, 0, 1, T, Mark("today's game (at the title)")},
    {40, 256, 0, 1, A, MarkC("help heading", "Gamepad")},
    {40, 276, 190, 1, T, MarkC("pad", "d-pad, stick")},       {236, 276, 0, 1, T, Mark("move and drop the disc")},
    {40, 294, 190, 1, T, MarkC("pad", "A (south)")},          {236, 294, 0, 1, T, MarkC("key name", "Space")},
    {40, 312, 190, 1, T, MarkC("pad", "Start")},              {236, 312, 0, 1, T, Mark("pause and resume")},
    {40, 330, 190, 1, T, Mark("In the options")},             {236, 330, 0, 1, T, Mark("d-pad, A changes, B back")},
    {40, 360, 0, 1, T, Mark("More keys for the game's five keys: in the options (F2). Keys count only for the game's window unless the options say any window.")},
};

constexpr HelpText kPlaces[] = {
    {40, 26, 0, 2, A, MarkC("help title", "YOUR SCORES")},
    {40, 64, 0, 1, T, Mark("The three best scores are kept in the file Karvun.dat: beside the game's Bild and Ton folders when the game starts there, and otherwise in ~/.local/share/karvun/.")},
    {40, 136, 0, 1, F, Mark("This game keeps them in:")},
    {40, 192, 0, 1, T, Mark("The window, the volume, the options and the keys are kept in settings.ini, in ~/.config/karvun/ unless XDG_CONFIG_HOME says otherwise.")},
    {40, 264, 0, 1, F, Mark("This game keeps them in:")},
    {40, 320, 0, 1, T, Mark("karvun --record FILE records a game, and karvun --replay FILE shows it again.")},
    {40, 370, 0, 1, T, Mark("The help opens by itself on the first start only: F1 brings it back at any time.")},
};

constexpr HelpText kPlacesWindows[] = {
    {40, 26, 0, 2, A, MarkC("help title", "YOUR SCORES")},
    // xgettext:no-c-format
    {40, 64, 0, 1, T, Mark("The three best scores are kept in the file Karvun.dat: beside karvun.exe when its folder can be written, otherwise (and always when installed) in %APPDATA%\\Karvun.")},
    {40, 136, 0, 1, F, Mark("This game keeps them in:")},
    {40, 192, 0, 1, T, Mark("The window, the volume, the options and the keys are kept in settings.ini, in the same folder as the scores.")},
    {40, 264, 0, 1, F, Mark("This game keeps them in:")},
    {40, 320, 0, 1, T, Mark("karvun.exe --record FILE records a game, and karvun.exe --replay FILE shows it again.")},
    {40, 370, 0, 1, T, Mark("The help opens by itself on the first start only: F1 brings it back at any time.")},
};

constexpr HelpText kPlacesBrowser[] = {
    {40, 26, 0, 2, A, MarkC("help title", "YOUR SCORES")},
    {40, 64, 0, 1, T, Mark("The three best scores are kept in this browser's storage for the page's site, as the file Karvun.dat. Clearing the site's data in the browser forgets them.")},
    {40, 136, 0, 1, F, Mark("This game keeps them in:")},
    {40, 192, 0, 1, T, Mark("The volume and the options are kept there too, as settings.ini.")},
    {40, 264, 0, 1, F, Mark("This game keeps them in:")},
    {40, 320, 0, 1, T, Mark("\"Save recording\" downloads the games played so far; \"Show recording\" plays one again.")},
    {40, 370, 0, 1, T, Mark("The help opens by itself on the first start only: F1 brings it back at any time.")},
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

int32_t RightEdge(const HelpText& text) {
    return text.width > 0 ? text.x + text.width : kHelpLeft + kHelpWidth - 20;
}

// A paragraph's lines, into the overlay when there is one; its extent in any case. The lead, when there is
// one, starts the first line.
HelpExtent LayOut(Overlay* overlay, const HelpText& text) {
    constexpr int32_t kMaxLines = 12;
    const int32_t pitch = text.scale == 1 ? 18 : 34;
    const int32_t room = RightEdge(text) - text.x;
    std::string_view body = Tr(text.text);
    int32_t indent = 0;
    if (text.lead.id != nullptr) {
        const char* lead = Tr(text.lead);
        if (overlay != nullptr) AddLabel(*overlay, lead, text.x, text.y, text.scale, Ink::Accent);
        indent = LabelWidth(lead, text.scale) + LabelWidth(" ", text.scale);
    }
    HelpExtent extent{0, indent};
    std::string_view lines[kMaxLines];
    // The first line after the lead, the rest at the full width.
    WrapText(body, room - indent, text.scale, std::span(lines, 1));
    const std::string_view first = lines[0];
    std::string_view rest = body.substr(static_cast<size_t>(first.data() + first.size() - body.data()));
    const int32_t count = 1 + (rest.find_first_not_of(" \n") == std::string_view::npos
                                   ? 0
                                   : WrapText(rest, room, text.scale, std::span(lines + 1, kMaxLines - 1)));
    for (int32_t i = 0; i < std::min(count, kMaxLines); ++i) {
        const int32_t x = text.x + (i == 0 ? indent : 0);
        if (overlay != nullptr) AddLabel(*overlay, lines[i], x, text.y + i * pitch, text.scale, text.ink);
        extent.width = std::max(extent.width, x - text.x + LabelWidth(lines[i], text.scale));
    }
    extent.lines = count;
    extent.height = (count - 1) * pitch + kLabelHeight * text.scale;
    return extent;
}

// A disc of the board's atlas with its cell's tile under it, as the board shows them.
void AddCell(Overlay& overlay, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::kCellTile, x, y);
}
void AddDisc(Overlay& overlay, int32_t kind, int32_t face, int32_t x, int32_t y) {
    AddSprite(overlay, BoardAtlas, atlas::Disc(kind, face), x, y);
}

// A path in the players' font, cut at its start behind "…" when it does not fit the panel: its end, the
// file and the folders nearest it, is what tells one place from another.
void AddPath(Overlay& overlay, const char* path, int32_t y) {
    if (path == nullptr) return;
    std::string_view text = path;
    const int32_t room = kHelpWidth - 40;
    constexpr std::string_view kCut = "…";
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
                AddSprite(overlay, RankingAtlas, atlas::MascotMood(m), 390 + 74 * m, 372);
            break;
        case 6:
            // A place in words (the browser's storage) in the language shown now; a file's name as it is.
            AddPath(overlay, Tr(g_scoresFile), 156);
            AddPath(overlay, Tr(g_settingsFile), 284);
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

HelpExtent MeasureHelpText(const HelpText& text) {
    return LayOut(nullptr, text);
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
    for (const HelpText& text : PageText(page))
        LayOut(&overlay, text);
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
