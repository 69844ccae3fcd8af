// The mascot's pictures on the screen: each pose and frame the rules return drawn from its atlas frame.
#include <gtest/gtest.h>

#include <vector>

#include "draw/playfield.h"

namespace {

// DrawMascot runs here while Record stands in as the sprite observer and copies each draw call
// into g_drawn, so the test compares the request itself and not pixels. g_drawn outlives a single
// case, hence it is emptied before every draw; a size of exactly one then shows that a pose makes
// one call.
struct Drawn {
    int32_t texture;
    draw::RECT source;
    draw::RECT destination;
};
std::vector<Drawn> g_drawn;

void Record(int32_t texture, const draw::RECT& source, const draw::RECT& destination) {
    g_drawn.push_back({texture, source, destination});
}

TEST(MascotPicture, EachPoseIsItsFrameOfTheRankingAtlasAtTheMascotPlace) {
    // Mood frames run down the left column and Event frames along the top row, 64 pixels apart:
    // Mood 2 starts at top 128, Event 3 at left 192.
    const struct {
        MascotPicture picture;
        draw::RECT frame;  // left, top, right, bottom in the ranking atlas
    } cases[] = {
        {{MascotPicture::Mood, 0}, {0, 0, 64, 64}},     {{MascotPicture::Mood, 1}, {0, 64, 64, 128}},
        {{MascotPicture::Mood, 2}, {0, 128, 64, 192}},  {{MascotPicture::Event, 1}, {64, 0, 128, 64}},
        {{MascotPicture::Event, 2}, {128, 0, 192, 64}}, {{MascotPicture::Event, 3}, {192, 0, 256, 64}},
        {{MascotPicture::Hold, 0}, {0, 192, 64, 256}},
    };
    SetDrawSpriteObserver(Record);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pose " << c.picture.pose << ", frame " << c.picture.frame);
        g_drawn.clear();
        DrawMascot(c.picture);
        ASSERT_EQ(g_drawn.size(), 1u);
        const Drawn& d = g_drawn[0];
        EXPECT_EQ(d.texture, RankingAtlas);
        EXPECT_EQ((std::vector<int32_t>{d.source.left, d.source.top, d.source.right, d.source.bottom}),
                  (std::vector<int32_t>{c.frame.left, c.frame.top, c.frame.right, c.frame.bottom}));
        EXPECT_EQ((std::vector<int32_t>{d.destination.left, d.destination.top, d.destination.right,
                                        d.destination.bottom}),
                  (std::vector<int32_t>{340, 380, 404, 444}));
    }
    // The observer is global to the drawing code, so it is taken off before other tests draw.
    SetDrawSpriteObserver(nullptr);
}

}  // namespace
