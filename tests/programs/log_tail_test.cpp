// The log's bound: a short log stays whole; a long one keeps its last runs from a run's mark, or its last
// whole lines when it has no mark.
#include "programs/log_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Runs(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "--- karvun 1.0.0, run " + std::to_string(i) + "\nnote " + std::to_string(i) + "\n";
    return text;
}

TEST(LogTail, KeepsTheLastWholeRunsWithinItsBound) {
    EXPECT_EQ(KeptLog(Runs(1, 3), 1000), Runs(1, 3));
    EXPECT_EQ(KeptLog("", 10), "");
    const std::string many = Runs(1, 100);
    const std::string kept = KeptLog(many, 200);
    EXPECT_LE(kept.size(), 200u);
    EXPECT_EQ(kept.rfind("--- karvun ", 0), 0u) << kept;
    EXPECT_TRUE(many.ends_with(kept));
    EXPECT_NE(kept.find("run 100\n"), std::string::npos);
    // The first run kept is the earliest that fits whole.
    const size_t at = many.size() - kept.size();
    EXPECT_GT(many.size() - many.rfind("--- karvun ", at - 1), 200u);
}

TEST(LogTail, WithoutAMarkItKeepsWholeLinesAndAnOverlongLineGoes) {
    std::string lines;
    for (int i = 0; i < 50; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const std::string kept = KeptLog(lines, 40);
    EXPECT_LE(kept.size(), 40u);
    EXPECT_TRUE(lines.ends_with(kept));
    EXPECT_EQ(kept.rfind("line ", 0), 0u) << kept;
    EXPECT_EQ(KeptLog(std::string(500, 'x'), 40), "");
    // A mark inside a line is no run's start.
    EXPECT_EQ(KeptLog("a\nxx--- karvun no\nb\n", 17), "b\n");
}

}  // namespace
