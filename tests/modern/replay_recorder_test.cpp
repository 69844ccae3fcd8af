// Recording the game's keys: what the file holds, read back with the simulator's parser, at every flush
// and at the end; the paths a recording refuses; when the game flushes it.
#include "modern/replay_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/key_script.h"
#include "game/game_state.h"
#include "modern/game_keys.h"
#include "modern/replay_file.h"
#include "tests/support/scratch_dir.h"

namespace {

class RecorderTest : public ::testing::Test {
protected:
    std::string Text() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The file read back as the simulator reads it.
    formats::KeyScript Script() const {
        formats::KeyScript script;
        std::string error;
        EXPECT_TRUE(formats::ParseKeyScript(Text(), script, error)) << error;
        return script;
    }

    ScratchDir scratch_{"recording"};
    std::string dir_ = scratch_.path();
    std::string path_ = scratch_.File("game.keys");
};

// Frames as lists of codes held.
using Frames = std::vector<std::vector<uint8_t>>;

void Record(ReplayRecorder& recorder, const Frames& frames) {
    for (const auto& frame : frames) {
        uint8_t state[256] = {};
        for (uint8_t code : frame)
            state[code] = 0x80;
        recorder.AddFrame(state);
    }
}

std::vector<uint8_t> HeldAt(const formats::KeyScript& script, int64_t frame) {
    uint8_t state[256];
    script.StateAt(frame, state);
    std::vector<uint8_t> held;
    for (int code = 0; code < 256; ++code)
        if (state[code] != 0) held.push_back(static_cast<uint8_t>(code));
    return held;
}

// What a recording keeps of a frame: the game's five keys, in code order.
std::vector<uint8_t> GameKeysOf(std::vector<uint8_t> frame) {
    std::vector<uint8_t> kept;
    for (int code = 0; code < 256; ++code)
        for (uint8_t c : frame)
            if (c == code &&
                (c == DIK_ESCAPE || c == DIK_SPACE || c == DIK_LEFT || c == DIK_RIGHT || c == DIK_DOWN)) {
                kept.push_back(c);
                break;
            }
    return kept;
}

const Frames kPlay = {
    {},
    {},
    {DIK_SPACE},
    {DIK_SPACE, 30},
    {DIK_LEFT},
    {DIK_LEFT},
    {DIK_LEFT, DIK_DOWN},
    {DIK_DOWN, 42, 17},
    {},
    {DIK_RIGHT, DIK_DOWN},
    {DIK_ESCAPE},
    {DIK_ESCAPE, DIK_SPACE, DIK_LEFT, DIK_RIGHT, DIK_DOWN, 1, 58},
    {},
};

TEST_F(RecorderTest, TheFileReplaysEveryFrameWithOnlyTheGameKeys) {
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path_.c_str(), error)) << error;
    Record(recorder, kPlay);
    EXPECT_EQ(recorder.Frames(), static_cast<int64_t>(kPlay.size()));
    ASSERT_TRUE(recorder.Close(error)) << error;

    const formats::KeyScript script = Script();
    ASSERT_NE(script.SegmentCount(), 0u);
    EXPECT_EQ(script.EndFrame(), static_cast<int64_t>(kPlay.size()));
    for (size_t f = 0; f < kPlay.size(); ++f)
        EXPECT_EQ(HeldAt(script, static_cast<int64_t>(f)), GameKeysOf(kPlay[f])) << "frame " << f;
    // Run-length lines: two idle frames, two of Space (A dropped), two of Left; no other key is written.
    const std::string text = Text();
    EXPECT_NE(text.find("\n2\n2 57\n2 203\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 30"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 42"), std::string::npos) << text;
}

// The ranking the recording starts from rides in a comment line: the simulator reads the same frames, and
// the replay reads the ranking back, the largest scores included.
TEST_F(RecorderTest, TheStartingRankingIsWrittenBeforeTheFramesAndReadBack) {
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path_.c_str(), error)) << error;
    const uint32_t best[3] = {4294967295u, 1200, 0};
    recorder.WriteRanking(best);
    Record(recorder, kPlay);
    const uint32_t late[3] = {1, 1, 1};
    recorder.WriteRanking(late);  // after the first frame: too late, nothing is written
    ASSERT_TRUE(recorder.Close(error)) << error;
    EXPECT_EQ(Script().EndFrame(), static_cast<int64_t>(kPlay.size()));
    formats::KeyScript script;
    std::optional<std::array<uint32_t, 3>> ranking;
    ASSERT_EQ(LoadReplay(path_.c_str(), script, error, &ranking), static_cast<int64_t>(kPlay.size()))
        << error;
    ASSERT_TRUE(ranking.has_value()) << Text();
    EXPECT_EQ(*ranking, (std::array<uint32_t, 3>{4294967295u, 1200, 0}));
    EXPECT_EQ(Text().find("# ranking 1 1 1"), std::string::npos) << Text();
}

TEST(RecordedRanking, OnlyAWholeLineAmongTheHeadsCommentsCounts) {
    struct Case {
        const char* text;
        bool found;
        uint32_t best[3];
    };
    const Case cases[] = {
        {"# karvun recording\n# ranking 30 20 10\n5\n", true, {30, 20, 10}},
        {"# ranking 30 20 10\r\n5 57\r\n", true, {30, 20, 10}},
        {"# karvun recording\n5\n", false, {}},
        {"5\n# ranking 30 20 10\n", false, {}},  // past the head: a comment like any other
        {"# ranking 30 20\n5\n", false, {}},
        {"# ranking 30 20 10 0\n5\n", false, {}},
        {"# ranking -3 20 10\n5\n", false, {}},
        {"# ranking 4294967296 0 0\n5\n", false, {}},
        {"# rankings 1 2 3\n5\n", false, {}},
    };
    for (const Case& c : cases) {
        uint32_t best[3] = {7, 7, 7};
        EXPECT_EQ(RecordedRanking(c.text, best), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(best[0], c.best[0]);
            EXPECT_EQ(best[1], c.best[1]);
            EXPECT_EQ(best[2], c.best[2]);
        }
    }
}

TEST_F(RecorderTest, AFlushPutsEveryFrameSoFarOnDiskAndReadsBackTheSame) {
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path_.c_str(), error)) << error;
    const Frames firstGame(300, std::vector<uint8_t>{DIK_DOWN});
    Record(recorder, firstGame);
    recorder.Flush();
    // What a crash now would leave: all 300 frames, though the run of Down goes on.
    {
        const formats::KeyScript script = Script();
        ASSERT_NE(script.SegmentCount(), 0u);
        EXPECT_EQ(script.EndFrame(), 300);
        EXPECT_EQ(HeldAt(script, 299), std::vector<uint8_t>{DIK_DOWN});
    }
    Record(recorder, Frames(5, std::vector<uint8_t>{DIK_DOWN}));
    ASSERT_TRUE(recorder.Close(error)) << error;
    const formats::KeyScript script = Script();
    EXPECT_EQ(script.EndFrame(), 305);
    for (int64_t f : {0, 299, 300, 304})
        EXPECT_EQ(HeldAt(script, f), std::vector<uint8_t>{DIK_DOWN}) << f;
    EXPECT_EQ(HeldAt(script, 305), std::vector<uint8_t>{});
}

TEST_F(RecorderTest, ANothingRecordedFileStillParsesAndHoldsNoFrame) {
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path_.c_str(), error)) << error;
    ASSERT_TRUE(recorder.Close(error)) << error;
    EXPECT_EQ(Script().SegmentCount(), 0u);
    EXPECT_TRUE(recorder.Close(error));  // twice is harmless
}

TEST_F(RecorderTest, AnExistingPathIsRefusedAndLeftAsItWas) {
    { std::ofstream(path_) << "precious\n"; }
    const std::string dangling = dir_ + "/link";
    ASSERT_EQ(symlink((dir_ + "/nowhere").c_str(), dangling.c_str()), 0);
    const std::string missingDir = dir_ + "/no/such/dir.keys";
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {path_, "File exists"},
        {dir_, "File exists"},
        {dangling, "File exists"},
        {missingDir, "No such file or directory"},
    };
    for (const Case& c : cases) {
        ReplayRecorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.Open(c.path.c_str(), error)) << c.path;
        EXPECT_EQ(error, "cannot record into " + c.path + ": " + c.reason);
        EXPECT_FALSE(recorder.IsOpen());
    }
    EXPECT_EQ(Text(), "precious\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/nowhere"));
}

TEST(GameStartsOrEnds, FlushesWhenAGameBeginsOrFinishes) {
    struct Case {
        int32_t previous;
        int32_t state;
        bool space;
        bool flush;
    };
    const Case cases[] = {
        {GameState::Title, GameState::Falling, true, true},  // Space in the title
        {GameState::Settling, GameState::Falling, true,
         true},  // a game ended and the next began in one frame, Space held
        {GameState::Settling, GameState::Title, false, true},  // a game ended
        {GameState::Settling, GameState::Title, true, true},
        {GameState::Title, GameState::Title, false, false},  // the title goes on
        {GameState::Title, GameState::Title, true, false},
        {GameState::Falling, GameState::Falling, true, false},  // Space during play does nothing
        {GameState::Falling, GameState::Flipping, false, false},
        {GameState::Settling, GameState::Falling, false,
         false},                                               // the next disc, Space not held: no new game
        {GameState::Title, GameState::Event, false, false},    // the pace event from the title
        {GameState::Event, GameState::Falling, false, false},  // and the game going on after it
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameStartsOrEnds(c.previous, c.state, c.space), c.flush)
            << c.previous << " -> " << c.state << (c.space ? " Space" : "");
}

}  // namespace
