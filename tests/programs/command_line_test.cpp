// karvun's command line: what each kind of argument list gives, as the program would print and end.
#include "programs/command_line.h"
#include "modern/setting_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modern/language.h"
#include "programs/terminal_text.h"
#include "programs/typed_paths.h"

namespace {

struct Case {
    std::vector<const char*> args;  // after the program's name
    bool run;
    int status;
    const char* firstLine;  // of stdout when it prints there, else of stderr; "" when it prints nothing
    const char* dataDir;    // what --data left, when the game runs
};

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

const Case kCases[] = {
    {{}, true, 0, "", nullptr},
    {{"--help"}, false, 0, "Usage: karvun [OPTION]...", nullptr},
    {{"--version"}, false, 0, "karvun " KARVUN_VERSION, nullptr},
    {{"--data", "/srv/k"}, true, 0, "", "/srv/k"},
    {{"--data=/srv/k"}, true, 0, "", "/srv/k"},
    {{"--data=a=b"}, true, 0, "", "a=b"},
    {{"--data", "--help"}, true, 0, "", "--help"},  // a value may look like an option
    {{"--data", "x", "--data", "y"}, true, 0, "", "y"},
    {{"--"}, true, 0, "", nullptr},
    {{"--data", "x", "--help"}, false, 0, "Usage: karvun [OPTION]...", nullptr},
    {{"--version", "--bogus"}, false, 0, "karvun " KARVUN_VERSION, nullptr},
    {{"--bogus"}, false, 2, "karvun: unknown option '--bogus'; see 'karvun --help'", nullptr},
    {{"--bogus=1"}, false, 2, "karvun: unknown option '--bogus'; see 'karvun --help'", nullptr},
    {{"--hel"}, false, 2, "karvun: unknown option '--hel'; see 'karvun --help'", nullptr},
    {{"-h"}, false, 2, "karvun: unknown option '-h'; see 'karvun --help'", nullptr},
    {{"--bogus", "--help"}, false, 2, "karvun: unknown option '--bogus'; see 'karvun --help'", nullptr},
    {{"--data"}, false, 2, "karvun: option '--data' needs a value (DIR); see 'karvun --help'", nullptr},
    {{"--data="},
     false,
     2,
     "karvun: option '--data' needs a value (DIR), not an empty one; see 'karvun --help'",
     nullptr},
    {{"--help=yes"}, false, 2, "karvun: option '--help' takes no value; see 'karvun --help'", nullptr},
    {{"game"}, false, 2, "karvun: unexpected argument 'game'; see 'karvun --help'", nullptr},
    {{"-"}, false, 2, "karvun: unexpected argument '-'; see 'karvun --help'", nullptr},
    {{"--", "--help"}, false, 2, "karvun: unexpected argument '--help'; see 'karvun --help'", nullptr},
};

TEST(CommandLine, EachCaseGivesItsStatusAndFirstLine) {
    for (const Case& c : kCases) {
        std::vector<const char*> argv = {"karvun"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(" ") + a;
        SCOPED_TRACE("karvun" + shown);

        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.run, c.run);
        EXPECT_EQ(line.exitStatus, c.status);
        const std::string& printed = c.status == 0 ? line.output : line.error;
        EXPECT_EQ(FirstLine(printed), c.firstLine);
        if (c.status != 0) {
            EXPECT_EQ(line.output, "");
            // One line, ended by its newline.
            EXPECT_EQ(line.error, std::string(c.firstLine) + "\n");
        } else {
            EXPECT_EQ(line.error, "");
        }
        if (c.run) {
            EXPECT_EQ(line.output, "");
            EXPECT_STREQ(line.options.dataDir, c.dataDir);
        }
    }
}

TEST(CommandLine, RecordReplayAndVerboseReachTheOptions) {
    const char* argv[] = {"karvun", "--record", "a.keys", "--replay=b.keys", "--verbose"};
    const CommandLine line = ParseCommandLine(5, argv);
    EXPECT_TRUE(line.run);
    EXPECT_STREQ(line.options.recordPath, "a.keys");
    EXPECT_STREQ(line.options.replayPath, "b.keys");
    EXPECT_TRUE(line.options.verbose);
    const char* bare[] = {"karvun", "--record"};
    EXPECT_EQ(ParseCommandLine(2, bare).error,
              "karvun: option '--record' needs a value (FILE); see 'karvun --help'\n");
    const char* plain[] = {"karvun"};
    const CommandLine none = ParseCommandLine(1, plain);
    EXPECT_EQ(none.options.recordPath, nullptr);
    EXPECT_EQ(none.options.replayPath, nullptr);
    EXPECT_FALSE(none.options.verbose);
}

TEST(CommandLine, VersionIsTheProjectsNumber) {
    // Three dot-separated numbers, as in "1.0.0". (No std::regex: GCC 12 warns inside it under the
    // sanitizers.)
    const std::string version = KARVUN_VERSION;
    int parts = 0;
    bool wellFormed = !version.empty();
    for (size_t i = 0; i <= version.size() && wellFormed; ++i) {
        if (i == version.size() || version[i] == '.') {
            wellFormed = i > 0 && version[i - 1] != '.';
            ++parts;
        } else {
            wellFormed = version[i] >= '0' && version[i] <= '9';
        }
    }
    EXPECT_TRUE(wellFormed && parts == 3) << version;
}

TEST(CommandLine, HelpListsEveryOptionTheKeysAndWhereTheScoresAre) {
    const char* argv[] = {"karvun", "--help"};
    const std::string help = ParseCommandLine(2, argv).output;
    for (const char* text :
         {"\n  --data DIR ", "\n  --help ", "\n  --record FILE ", "\n  --replay FILE ", "\n  --verbose ",
          "\n  --version ", "Space", "Left, Right", "Down", "Escape", "./Karvun.dat",
          "$XDG_DATA_HOME/karvun/Karvun.dat", "~/.local/share/karvun/Karvun.dat"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // Every line fits a terminal of 80 columns.
    size_t start = 0;
    while (start < help.size()) {
        const size_t end = help.find('\n', start);
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_EQ(help.back(), '\n');
    // Every setting of the file, by the settings' one table.
    for (const modern::SettingRow& row : modern::kSettingRows)
        EXPECT_NE(help.find(std::string("\n  ") + row.name + "="), std::string::npos) << row.name;
}

// The Windows box: Windows' words and places, nothing lined up with spaces (its font is proportional), and
// few enough lines for a box on a 768-line screen (each paragraph one line, wrapped by the box).
TEST(CommandLine, WindowsHelpSpeaksOfWindowsAndFitsABox) {
    const std::string help = HelpText(HelpPlatform::Windows);
    for (const char* text : {"Usage: karvun.exe", "--data FOLDER: ", "--record FILE: ", "--no-sound: ",
                             "%APPDATA%\\Karvun", "beside karvun.exe", "karvun.log", "installed game"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    for (const char* text : {"~/", "XDG", "stderr", "  ", "Bild/", "DIR"})
        EXPECT_EQ(help.find(text), std::string::npos) << text;
    size_t lines = 0, longest = 0, start = 0;
    while (start < help.size()) {
        const size_t end = help.find('\n', start);
        ++lines;
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    // A box wraps near 60 characters of its font: lines of up to 420 characters stay about seven lines.
    EXPECT_LE(lines, 20u);
    EXPECT_LE(longest, 420u);
    const std::string linux = HelpText(HelpPlatform::Linux);
    EXPECT_EQ(linux.find("%APPDATA%"), std::string::npos);
    EXPECT_EQ(linux.find("karvun.exe"), std::string::npos);
}

// --help and the command line's messages in every language: translated, every line within a terminal's 80
// columns (a Japanese character takes two), the options, the keys and the places named as in English, and
// the Windows box as short as the English one.
TEST(CommandLine, HelpAndMessagesInEveryLanguage) {
    const std::string english = HelpText(HelpPlatform::Linux);
    const std::string englishBox = HelpText(HelpPlatform::Windows);
    for (int32_t i = 1; i < modern::kLanguageCount; ++i) {
        const auto language = static_cast<modern::Language>(i);
        SCOPED_TRACE(modern::LanguageCode(language));
        modern::UsePlayerLanguage(language);
        const std::string help = HelpText(HelpPlatform::Linux);
        const std::string box = HelpText(HelpPlatform::Windows);
        const char* bogus[] = {"karvun", "--bogus"};
        const std::string error = ParseCommandLine(2, bogus).error;
        modern::UsePlayerLanguage(std::nullopt);

        EXPECT_NE(FirstLine(help), FirstLine(english));
        EXPECT_NE(help.find("\n\n"), std::string::npos);
        for (const char* text :
             {"\n  --data DIR ", "\n  --help ", "\n  --record FILE ", "\n  --replay FILE ", "\n  --verbose ",
              "\n  --version ", "\n  Space ", "\n  Left, Right ", "\n  F11, Alt+Enter ", "./Karvun.dat",
              "$XDG_DATA_HOME/karvun/Karvun.dat", "~/.local/share/karvun/Karvun.dat",
              "~/.config/karvun/settings.ini", "background_keyboard=on", "extra_keys_left=A"})
            EXPECT_NE(help.find(text), std::string::npos) << text;
        size_t start = 0;
        while (start < help.size()) {
            const size_t end = help.find('\n', start);
            const std::string line = help.substr(start, end - start);
            EXPECT_LE(TerminalColumns(line), 80u) << line;
            EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
            start = end + 1;
        }
        EXPECT_EQ(help.back(), '\n');

        for (const char* text : {"karvun.exe", "--data FOLDER: ", "--no-sound: ", "%APPDATA%\\Karvun",
                                 "karvun.log", "background_keyboard=on"})
            EXPECT_NE(box.find(text), std::string::npos) << text;
        EXPECT_EQ(std::count(box.begin(), box.end(), '\n'),
                  std::count(englishBox.begin(), englishBox.end(), '\n'));
        EXPECT_EQ(box.find("  "), std::string::npos);

        EXPECT_NE(error, "karvun: unknown option '--bogus'; see 'karvun --help'\n");
        EXPECT_TRUE(error.starts_with("karvun: ")) << error;
        EXPECT_NE(error.find("'--bogus'"), std::string::npos) << error;
        EXPECT_NE(error.find("'karvun --help'"), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

// A terminal's columns and the wrapping: words kept whole, Japanese broken between characters but not
// before 。 or after 「, French marks kept with their words, a word too long for a line alone on it.
TEST(TerminalText, ColumnsAndWrapping) {
    EXPECT_EQ(TerminalColumns("abc"), 3u);
    EXPECT_EQ(TerminalColumns("日本語"), 6u);
    EXPECT_EQ(TerminalColumns("é"), 1u);
    EXPECT_EQ(TerminalColumns("e\xcc\x81"), 1u);  // e and a combining accent
    struct Wrap {
        const char* paragraph;
        size_t start, indent, width;
        const char* wrapped;
    };
    const Wrap cases[] = {
        {"one two three", 0, 0, 80, "one two three\n"},
        {"one two three", 0, 2, 8, "one two\n  three\n"},
        {"one two three", 5, 0, 9, "one\ntwo three\n"},
        {"a verylongwordindeed b", 0, 0, 6, "a\nverylongwordindeed\nb\n"},
        {"あいうえお", 0, 0, 6, "あいう\nえお\n"},
        {"あい。うえ", 0, 0, 4, "あ\nい。\nうえ\n"},  // 。 never starts a line
        {"あ「いう」", 0, 0, 4, "あ\n「い\nう」\n"},  // 「 never ends one
        {"DIR から読む", 0, 0, 8, "DIR から\n読む\n"},
        {"dans settings.ini (既定", 0, 0, 20, "dans settings.ini\n(既定\n"},
        {"voir ceci : la fin", 0, 0, 11, "voir ceci :\nla fin\n"},
        {"dit « oui » ici", 0, 0, 8, "dit\n« oui »\nici\n"},
    };
    for (const Wrap& c : cases)
        EXPECT_EQ(WrapForTerminal(c.paragraph, c.start, c.indent, c.width), c.wrapped) << c.paragraph;
}

// The command line's paths made whole by the system's way, the others left alone; the POSIX way puts the
// current directory in front of a relative path only.
TEST(CommandLine, TypedPathsAreMadeWholeFromWhereTheCommandWasTyped) {
    const char* argv[] = {"karvun", "--record", "mine.keys", "--data", "../game"};
    CommandLine line = ParseCommandLine(5, argv);
    ASSERT_TRUE(line.run);
    MakeTypedPathsWhole(line.options, [](const std::string& path) { return "C:\\typed\\" + path; });
    EXPECT_STREQ(line.options.recordPath, "C:\\typed\\mine.keys");
    EXPECT_STREQ(line.options.dataDir, "C:\\typed\\../game");
    EXPECT_EQ(line.options.replayPath, nullptr);
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(WholePosixPath("mine.keys"), here + "/mine.keys");
    EXPECT_EQ(WholePosixPath("./a/../b.keys"), here + "/b.keys");
    EXPECT_EQ(WholePosixPath("/tmp/x.keys"), "/tmp/x.keys");
}

}  // namespace
