// The settings file: its place, a missing file, a round trip, a bad value, and a file that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modern/settings_file.h"
#include "modern/settings_header.h"
#include "platform/failed_save.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using modern::LoadedSettings;
using modern::Settings;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a call printed on its error stream.
class Errors {
public:
    Errors() : file_(std::tmpfile()) {}
    ~Errors() { std::fclose(file_); }
    std::FILE* get() { return file_; }
    std::string Text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file_) != nullptr)
            out += buffer;
        return out;
    }

private:
    std::FILE* file_;
};

class SettingsFile : public ::testing::Test {
protected:
    ScratchDir scratch{"settings"};
    fs::path dir = scratch.path();
    std::string path = (dir / "config" / "karvun" / "settings.ini").string();
};

TEST(SettingsPath, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(modern::SettingsPath("/x/conf", "/home/u"), "/x/conf/karvun/settings.ini");
    EXPECT_EQ(modern::SettingsPath(nullptr, "/home/u"), "/home/u/.config/karvun/settings.ini");
    EXPECT_EQ(modern::SettingsPath("", "/home/u"), "/home/u/.config/karvun/settings.ini");
    // A relative XDG_CONFIG_HOME is not valid and is ignored.
    EXPECT_EQ(modern::SettingsPath("conf", "/home/u"), "/home/u/.config/karvun/settings.ini");
    EXPECT_EQ(modern::SettingsPath(nullptr, nullptr), "");
    EXPECT_EQ(modern::SettingsPath(nullptr, ""), "");
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsQuietly) {
    Errors errors;
    const LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
    EXPECT_EQ(loaded.settings, Settings{});
    EXPECT_EQ(errors.Text(), "");
    EXPECT_FALSE(fs::exists(path)) << "reading never creates the file";
}

TEST_F(SettingsFile, WrittenSettingsAreReadBack) {
    Errors errors;
    LoadedSettings first = modern::LoadSettingsFile(path, errors.get());
    Settings now = first.settings;
    now.window.fullscreen = true;
    now.window.width = 1000;
    now.window.height = 750;
    now.volume.level = 3;
    now.volume.muted = true;
    now.window.integerScaling = true;
    now.backgroundKeyboard = false;
    now.extraKeys[static_cast<size_t>(modern::GameKey::Left)] = {{30, 36}, 2};
    ASSERT_TRUE(modern::SaveSettingsFile(path, first, now, errors.get()));
    EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    LoadedSettings second = modern::LoadSettingsFile(path, errors.get());
    EXPECT_EQ(second.settings, now);
    EXPECT_TRUE(second.problems.empty());
    EXPECT_EQ(errors.Text(), "");
    EXPECT_NE(ReadAll(path).find("extra_keys_left=A J"), std::string::npos) << ReadAll(path);
    // Nothing changed since: the file is not touched again.
    const auto before = fs::last_write_time(path);
    ASSERT_TRUE(modern::SaveSettingsFile(path, second, now, errors.get()));
    EXPECT_EQ(fs::last_write_time(path), before);
}

TEST_F(SettingsFile, ABadValueIsNamedOnceAndTheRestStillCounts) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string text =
        "; my settings\n[Settings]\nwindow_width = 800\nwindow_height = 600\nvolume = loud\nmute = on\n";
    std::ofstream(path, std::ios::binary) << text;
    Errors errors;
    LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
    EXPECT_EQ(loaded.settings.window.width, 800);
    EXPECT_EQ(loaded.settings.window.height, 600);
    EXPECT_TRUE(loaded.settings.volume.muted);
    EXPECT_EQ(loaded.settings.volume.level, 10);
    EXPECT_EQ(errors.Text(),
              "karvun: " + path +
                  ": volume = \"loud\": not a whole number from 0 to 10; the default (10) is used\n");
    // Written back, the player's own lines stay, but for the bad value: the default in use takes its place,
    // so that the next start names nothing.
    ASSERT_TRUE(modern::SaveSettingsFile(path, loaded, loaded.settings, errors.get()));
    const std::string after = ReadAll(path);
    const std::string kept =
        "; my settings\n[Settings]\nwindow_width = 800\nwindow_height = 600\nvolume=10\r\nmute = on\n";
    EXPECT_EQ(after.rfind(kept, 0), 0u) << after;
    EXPECT_NE(after.find("fullscreen=off"), std::string::npos) << after;
    Errors later;
    const LoadedSettings again = modern::LoadSettingsFile(path, later.get());
    EXPECT_EQ(again.settings, loaded.settings);
    EXPECT_EQ(later.Text(), "") << "the bad value was named again";
}

// Values the game must not use as they stand, each named once and replaced by what the game used.
TEST_F(SettingsFile, AValueThatDoesNotFitOrASideTooLargeIsBadAndRewritten) {
    struct Case {
        const char* name;
        std::string line;  // under [Settings]
        std::string said;  // after "karvun: PATH: "
        std::string written;
    };
    const Case cases[] = {
        {"LongerThanTheReaderTakes", "volume=" + std::string(600, '0') + "7",
         "volume = \"" + std::string(32, '0') + "...\": longer than 511 bytes; the default (10) is used",
         "volume=10"},
        {"LongestThatFits", "volume=" + std::string(510, '0') + "7", "", ""},
        {"WidthPastTheLargestSide", "window_width=32767",
         "window_width = \"32767\": not a whole number from 320 to 16384; the default (640) is used",
         "window_width=640"},
        // Shown on a terminal, the value's control bytes and stray bytes are written out, never sent raw.
        {"ControlAndStrayBytesWrittenOut", "mute=\x1b]0;owned\x07\xff",
         "mute = \"\\x1B]0;owned\\x07\\xFF\": not on or off; the default (off) is used", "mute=off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Settings]\r\n" << c.line << "\r\n";
        Errors errors;
        LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
        EXPECT_EQ(errors.Text(), c.said.empty() ? "" : "karvun: " + path + ": " + c.said + "\n");
        EXPECT_EQ(loaded.settings.volume.level, c.said.empty() ? 7 : 10);
        ASSERT_TRUE(modern::SaveSettingsFile(path, loaded, loaded.settings, errors.get()));
        const std::string after = ReadAll(path);
        if (!c.written.empty()) {
            EXPECT_NE(after.find("\r\n" + c.written + "\r\n"), std::string::npos) << after;
        } else {
            EXPECT_NE(after.find("\r\n" + c.line + "\r\n"), std::string::npos) << after;
        }
        Errors later;
        modern::LoadSettingsFile(path, later.get());
        EXPECT_EQ(later.Text(), "") << "named again at the next start";
        fs::remove(path);
    }
}

// A line too long to be any setting, in a file of nearly the largest size the reader takes, would keep every
// later write past that size: the file is written without it, the player's other lines kept, and told once.
TEST_F(SettingsFile, ALineLongerThanAnySettingIsLeftOutWhereItWouldBlockTheWrite) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string player = "; mine\r\n[Settings]\r\nvolume=7\r\n";
    const std::string huge = "x=" + std::string(1048400, 'y') + "\r\n";
    std::ofstream(path, std::ios::binary) << player << huge << "; after\r\n";
    Errors errors;
    LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
    ASSERT_EQ(loaded.settings.volume.level, 7);
    Settings now = loaded.settings;
    now.volume.level = 3;
    ASSERT_TRUE(modern::SaveSettingsFile(path, loaded, now, errors.get())) << errors.Text();
    EXPECT_EQ(errors.Text(),
              "karvun: " + path +
                  ": a line of 1048402 bytes, longer than any setting, is left out so that the "
                  "settings can be written\n");
    const std::string after = ReadAll(path);
    EXPECT_EQ(after.find(std::string(5000, 'y')), std::string::npos) << "the long line is still there";
    EXPECT_EQ(after.rfind("; mine\r\n[Settings]\r\nvolume=3\r\n", 0), 0u) << after.substr(0, 200);
    EXPECT_NE(after.find("; after\r\n"), std::string::npos) << after;
    // The next change is written at once, with nothing more said.
    Errors later;
    now.volume.level = 5;
    LoadedSettings again = modern::LoadSettingsFile(path, later.get());
    ASSERT_TRUE(modern::SaveSettingsFile(path, again, now, later.get()));
    EXPECT_EQ(later.Text(), "");
    EXPECT_NE(ReadAll(path).find("volume=5\r\n"), std::string::npos);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsLeftAsItWas) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(fs::path(path).parent_path());
    const std::string text = "[Settings]\nvolume=4\n";
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    chmod(path.c_str(), 0400);
    Errors errors;
    LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
    Settings now = loaded.settings;
    now.volume.level = 9;
    EXPECT_FALSE(modern::SaveSettingsFile(path, loaded, now, errors.get()));
    EXPECT_EQ(errors.Text(),
              "karvun: the settings could not be written to " + path + ": Permission denied\n");
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
    EXPECT_EQ(ReadAll(path), text);
}

TEST_F(SettingsFile, ADirectoryInTheWayIsReportedNotCrashedOn) {
    // The place of the karvun directory is taken by a plain file.
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "karvun") << "not a directory";
    Errors errors;
    LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
    EXPECT_EQ(loaded.settings, Settings{});
    EXPECT_FALSE(modern::SaveSettingsFile(path, loaded, loaded.settings, errors.get()));
    EXPECT_EQ(errors.Text(),
              "karvun: the settings could not be written to " + path + ": its directory cannot be made\n");
    EXPECT_EQ(ReadAll(dir / "config" / "karvun"), "not a directory");
}

// A write that fails is told to the back end's notice too (Windows shows it in a box, as it does a failed
// ranking save), once per failed write, with the file and the reason the line on stderr gives.
std::vector<std::string> g_notices;
TEST_F(SettingsFile, AFailedWriteIsToldToTheBackEndsNotice) {
    SetFailedSettingsNotice(
        [](const char* file, const char* why) { g_notices.push_back(std::string(file) + ": " + why); });
    struct Case {
        const char* name;
        fs::path inTheWay;  // a directory made there, or a plain file where the folder should be
        bool plainFile;
        std::string why;
    };
    const Case cases[] = {
        {"FolderIsAFile", dir / "config" / "karvun", true, "its directory cannot be made"},
        {"FileIsAFolder", fs::path(path), false, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "config");
        fs::create_directories(c.inTheWay.parent_path());
        if (c.plainFile) {
            std::ofstream(c.inTheWay) << "in the way";
        } else {
            fs::create_directory(c.inTheWay);
        }
        g_notices.clear();
        Errors errors;
        LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
        Settings now = loaded.settings;
        now.volume.level = 4;
        EXPECT_FALSE(modern::SaveSettingsFile(path, loaded, now, errors.get()));
        EXPECT_EQ(g_notices, std::vector<std::string>{path + ": " + c.why});
        EXPECT_NE(errors.Text().find(c.why), std::string::npos) << errors.Text();
    }
    SetFailedSettingsNotice(nullptr);
}

// A file of the player's with its keys above any section header: read as the settings, and given the header
// when it is next written, every line of the player's kept.
TEST_F(SettingsFile, KeysAboveAnyHeaderAreTheSettings) {
    struct Case {
        const char* name;
        std::string text;
        std::string header;  // what the written file begins with
    };
    const Case cases[] = {
        {"SoundOffAlone", "sound=off\r\nvolume=3\r\n", "[Settings]\r\nsound=off\r\nvolume=3\r\n"},
        {"LinuxLineEndsAndAComment", "; mine\nsound = off\nvolume=3\n", "[Settings]\n; mine\nsound = off\n"},
        {"ByteOrderMark", "\xEF\xBB\xBFsound=off\nvolume=3", "[Settings]\nsound=off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        Errors errors;
        LoadedSettings loaded = modern::LoadSettingsFile(path, errors.get());
        EXPECT_FALSE(loaded.settings.sound);
        EXPECT_EQ(loaded.settings.volume.level, 3);
        EXPECT_EQ(errors.Text(), "");
        Settings now = loaded.settings;
        now.window.fullscreen = true;
        ASSERT_TRUE(modern::SaveSettingsFile(path, loaded, now, errors.get()));
        const std::string after = ReadAll(path);
        EXPECT_EQ(after.rfind(c.header, 0), 0u) << after;
        EXPECT_EQ(after.find("[Settings]", 1), std::string::npos) << "a second header: " << after;
        const LoadedSettings again = modern::LoadSettingsFile(path, errors.get());
        EXPECT_FALSE(again.keysAboveHeader);
        EXPECT_EQ(again.settings, now);
        fs::remove(path);
    }
}

TEST(SettingsHeader, OnlyKeysBeforeTheFirstHeaderCount) {
    EXPECT_TRUE(modern::KeysAboveHeader("sound=off"));
    EXPECT_TRUE(modern::KeysAboveHeader("\n  ; note\n\tmute=on\n[Settings]\n"));
    EXPECT_FALSE(modern::KeysAboveHeader("[Settings]\nsound=off\n"));
    EXPECT_FALSE(modern::KeysAboveHeader("; only a comment\n\n"));
    EXPECT_FALSE(modern::KeysAboveHeader("just words\n[Other]\nx=1\n"));
    EXPECT_FALSE(modern::KeysAboveHeader("=1\n"));
    EXPECT_FALSE(modern::KeysAboveHeader(std::string("\xFF\xFEs\0=\0", 6)));
    EXPECT_EQ(modern::WithHeader("", "Settings"), "[Settings]\r\n");
}

}  // namespace
