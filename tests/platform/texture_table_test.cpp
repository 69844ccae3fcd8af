// The texture table's owner decides what reaches the batch: only a loaded entry of the table, only while the
// batch exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "backends/headless/headless.h"
#include "game/game_files.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

// Follows one table from before it is filled until after it is released. The draw counter keeps
// running across calls, so each check compares it with a reading taken just before.
TEST(TextureTable, OnlyALoadedEntryOfTheTableIsDrawn) {
    SimDir dir;
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // The null leaves a gap at index 1, so drawing index 2 shows that later entries keep their
    // place.
    const char* const names[3] = {kTextureFiles[0], nullptr, kTextureFiles[1]};

    InitAll("test");
    const int64_t start = headless::TextureDrawsForTest();
    DrawTextureRect(0, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(headless::TextureDrawsForTest(), start) << "no batch before InitSprite";

    InitSprite(3, names);
    // With three names, 1 is the empty entry, 3 the first index past the end, and -1 and 1000000
    // lie far outside.
    const struct {
        int32_t texture;
        bool drawn;
    } cases[] = {{0, true}, {2, true}, {1, false}, {3, false}, {-1, false}, {1000000, false}};
    for (const auto& c : cases) {
        const int64_t drawsBefore = headless::TextureDrawsForTest();
        DrawTextureRect(c.texture, 0, 0, 8, 8, 10, 10);
        EXPECT_EQ(headless::TextureDrawsForTest() - drawsBefore, c.drawn ? 1 : 0) << "texture " << c.texture;
    }

    // Index 0 drew a moment ago, so only the release can explain its silence now.
    ReleaseSprite();
    const int64_t released = headless::TextureDrawsForTest();
    DrawTextureRect(0, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(headless::TextureDrawsForTest(), released) << "nothing after ReleaseSprite";
    Cleanup();
    Cleanup();  // harmless a second time
    EXPECT_EQ(g_pd3dDevice, nullptr);
    EXPECT_EQ(g_pD3D, nullptr);
    ASSERT_EQ(chdir(before), 0);
}

}  // namespace
}  // namespace simtest
