// The whole game on the headless back end with the players' features attached by the one call every program
// makes: the assists its settings turn on are drawn over the frames of a game, and none when they are off;
// the program's own watcher sees every pass after the features; the settings are saved at the loop's end.
#include "programs/players_attach.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/headless/headless.h"
#include "game/game_state.h"
#include "loop/main_loop.h"
#include "modern/help_pages.h"
#include "platform/dik_codes.h"
#include "platform/end_requests.h"
#include "platform/player_hooks.h"
#include "tests/support/game_assets.h"
#include "tests/support/scratch_dir.h"

namespace {

struct Seen {
    int64_t passes = 0;
    int64_t fallingPasses = 0;
    int64_t rectsWhileFalling = 0;  // the players' rectangles drawn over the falling disc's frames
    int64_t rectsBefore = 0;
    bool falling = false;
};
Seen g_seen;

void Watch(const FrameView& view) {
    const int64_t rects = headless::PlayerPrimitivesForTest().filledRects;
    // The rectangles of the frame this pass drew: counted from the pass before.
    if (g_seen.falling) g_seen.rectsWhileFalling += rects - g_seen.rectsBefore;
    g_seen.rectsBefore = rects;
    g_seen.falling = view.state == GameState::Falling;
    g_seen.fallingPasses += g_seen.falling ? 1 : 0;
    ++g_seen.passes;
    // Space at the fifth pass starts a game.
    const uint8_t space = DIK_SPACE;
    headless::SetHeldKeysForTest(&space, g_seen.passes == 5 ? 1 : 0);
}

class Attached : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        WriteGameFiles(dir_);
        setenv("KARVUN_FIRST_HELP", "off", 1);
    }
    void TearDown() override {
        SetPlayerHooks({});
        SetLoopObserver({});
        SetPlayersSave(nullptr);
        headless::SetHeldKeysForTest(nullptr, 0);
        headless::SetPassLimit(0);
        TempDirTest::TearDown();
    }
    Seen Play(const std::string& settings) {
        const std::string path = scratch_->Write("settings.ini", "[Settings]\n" + settings);
        g_seen = Seen{};
        modern::PlayersAttach players;
        players.settingsFile = path;
        players.noSound = true;
        players.afterPass = Watch;
        modern::AttachPlayers(players);
        headless::SetPassLimit(headless::PassesBegun() + 120);  // the count goes on from the last game
        EXPECT_EQ(WinMain(), 0);
        return g_seen;
    }
};

TEST_F(Attached, TheAssistTheSettingsTurnOnIsDrawnOverEveryFrameOfAGame) {
    const Seen on = Play("assist_marked_disc=on\n");
    EXPECT_EQ(on.passes, 120) << "the program's watcher missed passes";
    ASSERT_GT(on.fallingPasses, 50) << "no game was played";
    EXPECT_GE(on.rectsWhileFalling, on.fallingPasses - 1) << "no ring over the falling disc's frames";
    const Seen off = Play("assist_marked_disc=off\n");
    EXPECT_EQ(off.fallingPasses, on.fallingPasses);
    EXPECT_EQ(off.rectsWhileFalling, 0) << "something drawn over the game with every assist off";
}

TEST_F(Attached, TheSettingsAreSavedAtTheLoopsEnd) {
    Play("volume=7\n");
    const std::optional<std::string> file = ReadBytes(dir_ + "/settings.ini");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("volume=7"), std::string::npos) << *file;
    EXPECT_NE(file->find("assist_marked_disc=off"), std::string::npos)
        << "the settings were not written whole";
}

// The platform's words given to the one call are those of the help's last page: each platform's own places,
// none of another's.
TEST_F(Attached, TheHelpsLastPageSpeaksOfThePlacesOfThePlatformAttached) {
    struct Case {
        modern::PlacesWords words;
        const char* own;      // a word only this platform's page says
        const char* foreign;  // one it must not say
    };
    const Case cases[] = {
        {modern::PlacesWords::Linux, "~/.local/share/karvun/", "%APPDATA%"},
        {modern::PlacesWords::Windows, "%APPDATA%\\Karvun", "~/"},
        {modern::PlacesWords::Browser, "browser's storage", "~/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        modern::PlayersAttach players;
        players.words = c.words;
        players.noSound = true;
        modern::AttachPlayers(players);
        std::string page;
        for (const modern::HelpText& line : modern::HelpPageText(modern::kHelpPageCount - 1))
            page += std::string(line.text.id) + "\n";
        EXPECT_NE(page.find(c.own), std::string::npos) << page;
        EXPECT_EQ(page.find(c.foreign), std::string::npos) << page;
    }
    modern::UseHelpPlacesWords(modern::PlacesWords::Linux);
}

}  // namespace
