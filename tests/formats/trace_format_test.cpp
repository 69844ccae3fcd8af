// The trace's one definition: what its writers put down, its readers take back, and what they refuse.
#include <gtest/gtest.h>

#include <string>

#include "formats/trace_format.h"

namespace {

// Checks the trace's text lines from both sides: fixed values are written into a char buffer,
// compared with literal text, stripped of the newline and read back. What comes back is compared
// directly or by writing it out again. The frame tests share one sample, so its values decide the
// literals and offsets used further down. The last test hands damaged lines to the readers and,
// for frames and sprites, checks the message that comes back.
std::string Written(char* (*write)(char*, const trace::FrameLine&), const trace::FrameLine& f) {
    char text[trace::kMaxLineChars];
    // The writer returns the end of what it wrote, so the string is built from a pointer range and
    // needs no terminating zero.
    return std::string(text, write(text, f));
}

trace::FrameLine SampleFrame() {
    trace::FrameLine f;
    f.frame = 12;
    f.state = 3;
    f.current = 2147483647;
    f.pending = -5;
    f.pace = 60;
    f.column = 4;
    f.row = 11;
    f.piece = 1, f.next = 0, f.afterNext = 1;
    f.fallCounter = 1, f.flipCounter = 9, f.gravityCounter = 19, f.landingCounter = 38, f.eventCounter = 340,
    f.titleCounter = 200;
    // Above 2^32 (4294967296), so a count cut to 32 bits would not survive the round trip.
    f.draws = 123456789012;
    f.sounds = "036";
    f.best[0] = 4294967295u, f.best[1] = 70, f.best[2] = 0;
    // Cell 0 is kind 0, face 0, target 4; cell 1 is 1, 1, 0; cell 2 is 2, 2, 4. The board text
    // therefore begins "...", "110", "22", and cell 0 is dots although its target is 4.
    for (int32_t i = 0; i < trace::kCells; ++i)
        trace::AppendCell(f.board, i % 7, i % 5, i % 2 == 0 ? 4 : 0);
    return f;
}

TEST(TraceFormat, AFrameLineReadsBackAsItWasWritten) {
    const trace::FrameLine f = SampleFrame();
    char text[trace::kMaxLineChars];
    const std::string line(text, trace::WriteFrameLine(text, f));
    ASSERT_EQ(line.back(), '\n');
    // The first ten fields and their spaces take 62 characters. Giving a sample number another
    // width moves both substr offsets.
    EXPECT_EQ(line.substr(0, 62), "12 3 2147483647 -5 60 4 11 101 1,9,19,38,340,200 123456789012 ");
    EXPECT_EQ(line.substr(62, 28), "036 4294967295,70,0 ...11022");
    EXPECT_EQ(trace::KindOf(line), trace::LineKind::Frame);

    trace::FrameLine back;
    std::string why;
    // The reader is given the line without its newline, which the writer puts last.
    ASSERT_TRUE(trace::ReadFrameLine(line.substr(0, line.size() - 1), back, why)) << why;
    EXPECT_EQ(Written(trace::WriteFrameLine, back), line);
    EXPECT_EQ(back.board, f.board);
    EXPECT_EQ(back.best[0], 4294967295u);
    EXPECT_EQ(back.draws, 123456789012);

    // No sound is written as "-" and read back as none.
    trace::FrameLine quiet = f;
    quiet.sounds.clear();
    const std::string quietLine = Written(trace::WriteFrameLine, quiet);
    EXPECT_NE(quietLine.find(" - 4294967295,"), std::string::npos);
    ASSERT_TRUE(trace::ReadFrameLine(quietLine.substr(0, quietLine.size() - 1), back, why)) << why;
    // The same object still held "036" from the first read, so this also shows that the reader
    // clears old sounds.
    EXPECT_EQ(back.sounds, "");
}

TEST(TraceFormat, TheBoardIsWrittenCellByCellWhateverItsValues) {
    int32_t kind[trace::kCells], face[trace::kCells], target[trace::kCells];
    for (int32_t i = 0; i < trace::kCells; ++i) {
        kind[i] = i % 7;
        face[i] = i % 5;
        target[i] = i % 2 == 0 ? 4 : 0;
    }
    std::string expected;
    for (int32_t i = 0; i < trace::kCells; ++i)
        trace::AppendCell(expected, kind[i], face[i], target[i]);
    // Old text in the string shows that SetBoard replaces the contents and does not append.
    std::string board = "left over from the frame before";
    trace::SetBoard(board, kind, face, target);
    EXPECT_EQ(board, expected);
    EXPECT_EQ(board.size(), trace::kBoardChars);
    // A value no board in play holds still comes out as its number.
    face[5] = 12;
    kind[9] = -1;
    expected.clear();
    for (int32_t i = 0; i < trace::kCells; ++i)
        trace::AppendCell(expected, kind[i], face[i], target[i]);
    trace::SetBoard(board, kind, face, target);
    EXPECT_EQ(board, expected);
    // Cell 5 has kind 5, face 12 and target 0, hence "5120": a cell outside the usual values may
    // take more than three characters.
    EXPECT_NE(board.find("5120"), std::string::npos);
}

TEST(TraceFormat, SpriteAndEndLinesReadBackAsTheyWereWritten) {
    char text[trace::kMaxLineChars];
    const trace::SpriteLine s{1, 64, 0, 64, 64, -3, 380};
    const std::string sprite(text, trace::WriteSpriteLine(text, s));
    EXPECT_EQ(sprite, "D 1 64 0 64 64 -3 380\n");
    EXPECT_EQ(trace::KindOf(sprite), trace::LineKind::Sprite);
    trace::SpriteLine spriteBack;
    std::string why;
    ASSERT_TRUE(trace::ReadSpriteLine(sprite.substr(0, sprite.size() - 1), spriteBack, why)) << why;
    EXPECT_EQ(spriteBack, s);

    trace::EndLine e;
    e.frames = 9100, e.state = 1, e.current = 5530, e.best[0] = 900, e.best[1] = 500, e.best[2] = 100,
    e.landings = 77, e.draws = 99999;
    const std::string end(text, trace::WriteEndLine(text, e));
    EXPECT_EQ(end, "end 9100 1 5530 900,500,100 77 99999\n");
    EXPECT_EQ(trace::KindOf(end), trace::LineKind::End);
    trace::EndLine endBack;
    ASSERT_TRUE(trace::ReadEndLine(end.substr(0, end.size() - 1), endBack, why)) << why;
    EXPECT_TRUE(endBack.present);
    // Reusing the buffer is fine, as end holds its own copy of the first text.
    EXPECT_EQ(std::string(text, trace::WriteEndLine(text, endBack)), end);
}

TEST(TraceFormat, MalformedLinesAreRefusedNamingWhatIsWrong) {
    const std::string good = Written(trace::WriteFrameLine, SampleFrame());
    const std::string frame = good.substr(0, good.size() - 1);
    // Each frame line spoils one thing: three board characters cut from 312 leave 309, a queue
    // digit becomes 2, or a 14th field follows the usual 13.
    const struct {
        std::string line;
        const char* why;
    } frames[] = {
        {frame.substr(0, frame.size() - 3), "a board of 309 characters"},
        {"x" + frame, "bad frame number"},
        {frame.substr(0, frame.find(" 101 ")) + " 121 " + frame.substr(frame.find(" 101 ") + 5), "bad queue"},
        {frame + " 7", "a frame line with 14 fields"},
    };
    for (const auto& c : frames) {
        trace::FrameLine f;
        std::string why;
        EXPECT_FALSE(trace::ReadFrameLine(c.line, f, why)) << c.why;
        // Only the start must match, so a message may go on with details.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
    // Six numbers get a message of their own; a non-number, an eighth number or 2^32 gets the
    // general one.
    const struct {
        const char* line;
        const char* why;
    } sprites[] = {
        {"D 0 1 2 3 4 5", "a sprite line needs 7 numbers"},
        {"D 0 1 2 3 4 5 x", "bad sprite line"},
        {"D 0 1 2 3 4 5 6 7", "bad sprite line"},
        {"D 0 1 2 3 4 5 4294967296", "bad sprite line"},
    };
    for (const auto& c : sprites) {
        trace::SpriteLine s;
        std::string why;
        EXPECT_FALSE(trace::ReadSpriteLine(c.line, s, why)) << c.line;
        EXPECT_EQ(why, c.why) << c.line;
    }
    trace::EndLine e;
    std::string why;
    // The scores hold two numbers where the written form has three.
    EXPECT_FALSE(trace::ReadEndLine("end 1 2 3 4,5 6 7", e, why));
    EXPECT_FALSE(e.present);
}

}  // namespace
