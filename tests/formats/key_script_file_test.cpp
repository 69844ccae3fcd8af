// The key script's file: one over the size limit is refused by its size, before a byte of it is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "formats/key_script.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// A sparse file a byte past the limit that its reader may not open: a refusal by its size says so; one that
// opened the file first would say it cannot be read (and one that read it would have held 16 MiB).
TEST(KeyScriptFile, AFileOverTheLimitIsRefusedByItsSizeWithoutReadingIt) {
    ScratchDir dir("keyfile");
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string path = dir.Write("huge.keys", "");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(formats::kKeyScriptMaxBytes) + 1), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const ChildResult child = RunInChild(
        [&] {
            std::string text;
            std::string error;
            const bool read = formats::ReadKeyScriptFile(path.c_str(), text, error);
            std::printf("%s", error.c_str());
            std::fflush(stdout);
            return read ? 1 : 0;
        },
        true);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "a file over the limit was taken";
    EXPECT_EQ(child.out, "the key script " + path + " is larger than 16 MiB");
}

}  // namespace
