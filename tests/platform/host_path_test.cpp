// The game's file names as host paths: '\' to '/', under the data directory when one is set.
#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* root;
    const char* name;
    // The buffer size given to ToHostPath, terminator included: "Bild/Karvun.bmp" has 15
    // characters, so 16 fits and 15 does not.
    size_t size;
    bool fits;
    // Null means that the expected path is built at run time from kLongRoot. A name that does not
    // fit expects "", not a path cut short.
    const char* path;
};

// The 17 are the 16 characters of that name and the terminator; "/Bild/Ranking.bmp" is one
// character longer and must be refused.
const std::string kLongRoot(kHostPathSize - 17, 'd');  // leaves room for "/Bild/Karvun.bmp" exactly

TEST(HostPath, EachCase) {
    const Case cases[] = {
        {nullptr, "Bild\\Karvun.bmp", 64, true, "Bild/Karvun.bmp"},
        {nullptr, "Ton\\ball01.wav", 64, true, "Ton/ball01.wav"},
        {"/usr/share/games/karvun", "Bild\\Karvun.bmp", 64, true, "/usr/share/games/karvun/Bild/Karvun.bmp"},
        {"rel dir", "Ton\\dora_b.wav", 64, true, "rel dir/Ton/dora_b.wav"},
        {nullptr, "Bild\\Karvun.bmp", 16, true, "Bild/Karvun.bmp"},
        {nullptr, "Bild\\Karvun.bmp", 15, false, ""},
        {"/d", "Bild\\Karvun.bmp", 19, true, "/d/Bild/Karvun.bmp"},
        {"/d", "Bild\\Karvun.bmp", 18, false, ""},
        {"/d", "Bild\\Karvun.bmp", 3, false, ""},  // not even the directory fits
        {kLongRoot.c_str(), "Bild\\Karvun.bmp", kHostPathSize, true, nullptr},
        {kLongRoot.c_str(), "Bild\\Ranking.bmp", kHostPathSize, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root != nullptr ? c.root : "(none)").substr(0, 20) + " " + c.name + " " +
                     std::to_string(c.size));
        SetDataRoot(c.root, nullptr);
        // The filler keeps an untouched buffer from passing for the empty string expected when the
        // path does not fit.
        std::string out(c.size, 'x');
        EXPECT_EQ(ToHostPath(c.name, out.data(), c.size), c.fits);
        const std::string path = out.c_str();
        if (c.path != nullptr)
            EXPECT_EQ(path, c.path);
        else
            EXPECT_EQ(path, kLongRoot + "/Bild/Karvun.bmp");
    }
    // The root outlives the test, so it is cleared for whatever runs next in the process.
    SetDataRoot(nullptr, nullptr);
    EXPECT_EQ(DataRoot(), nullptr);
}

}  // namespace
