// The options of karvun, their help lines, and the reading of argv against them.
#include "programs/command_line.h"

#include <string_view>

#include "modern/setting_table.h"

#ifndef KARVUN_VERSION
#error "KARVUN_VERSION must be defined by the build"
#endif

namespace {

// One option. To add one: a field in Options and one line in kOptions; --help lists it by itself.
struct OptionEntry {
    const char* name;      // without the leading "--"
    const char* argument;  // the value's name in --help ("DIR"); null for an option that takes none
    const char* help;      // its line in --help
    void (*apply)(Options& options, const char* value);
    bool valueOptional = false;  // given only as "--name=value"; "--name" alone takes none
    // In Windows' words, where they differ (null: the same).
    const char* windowsArgument = nullptr;
    const char* windowsHelp = nullptr;
};

// clang-format off
constexpr OptionEntry kOptions[] = {
    {"daily", "[=YYYY-MM-DD]", "play today's game (the same for all on a UTC day)", [](Options& o, const char* v) { o.daily = v != nullptr ? v : ""; }, true},
    {"data", "DIR", "read the game's files (Bild/ and Ton/) from DIR", [](Options& o, const char* v) { o.dataDir = v; },
     false, "FOLDER", "read the game's files (the Bild and Ton folders) from FOLDER"},
    {"help", nullptr, "show this help and exit", [](Options& o, const char*) { o.help = true; }},
    {"no-sound", nullptr, "play without sound, opening no sound device", [](Options& o, const char*) { o.noSound = true; }},
    {"record", "FILE", "record the game's keys into FILE, a new file, for --replay", [](Options& o, const char* v) { o.recordPath = v; }},
    {"replay", "FILE", "show the game recorded in FILE (Escape ends it)", [](Options& o, const char* v) { o.replayPath = v; }},
    {"verbose", nullptr, "say on stderr the ways the game takes and its frames at the end", [](Options& o, const char*) { o.verbose = true; },
     false, nullptr, "note in karvun.log the ways the game takes and its frames at the end"},
    {"version", nullptr, "show the version and exit", [](Options& o, const char*) { o.version = true; }},
};
// clang-format on

constexpr const char* kKeysAndScores =
    "\n"
    "Keys:\n"
    "  Space          start a game from the title screen\n"
    "  D              start today's game from the title screen: the same discs\n"
    "                 for everyone on this UTC day, recorded, its best score and\n"
    "                 the days in a row kept in Today.dat beside the ranking; it\n"
    "                 enters the ranking as any game does\n"
    "  Left, Right    move the falling disc sideways\n"
    "  Down           hold it to make the disc fall faster\n"
    "  Escape         quit (the score of the game in play is kept)\n"
    "  F11, Alt+Enter switch between the window and the whole screen\n"
    "  P, Pause       pause and resume (while the game's window has the focus)\n"
    "  F1             the help: how to play, page by page (it opens by itself\n"
    "                 on the very first start)\n"
    "  F2             the options: volume, fullscreen, the assists, more sounds,\n"
    "                 pausing when the window loses focus, and keys of your own\n"
    "                 for the game's five keys\n"
    "  M              mute and unmute\n"
    "  -, =           turn the volume down and up\n"
    "  Held, Left and Right move the disc every 6 frames: a tap shorter than\n"
    "  about 0.1 s can be missed.\n"
    "\n"
    "Gamepad: the d-pad or the left stick moves and drops the disc, A is Space,\n"
    "Start pauses; on the help and the options A chooses and B goes back.\n"
    "\n"
    "Where the files are:\n"
    "  When the current directory holds Bild/ and Ton/, the game reads its files\n"
    "  there and keeps the best scores beside them in ./Karvun.dat. Otherwise it\n"
    "  reads the installed files (or those of --data) and keeps the scores in\n"
    "  $XDG_DATA_HOME/karvun/Karvun.dat, by default\n"
    "  ~/.local/share/karvun/Karvun.dat.\n"
    "  The window's size, the volume and the options are kept in\n"
    "  $XDG_CONFIG_HOME/karvun/settings.ini, by default\n"
    "  ~/.config/karvun/settings.ini. There background_keyboard=on counts the\n"
    "  keys whichever window has the focus, and extra_keys_left=A\n"
    "  (and extra_keys_space, _escape, _right, _down) adds keys for a game key.\n";

// player text: the Windows box's, every paragraph one line that the box wraps by itself.
constexpr const char* kWindowsKeysAndScores =
    "\n"
    "Keys: Space starts a game; Left and Right move the falling disc; hold Down to make it fall faster; "
    "Escape quits (the score is kept); F11 or Alt+Enter switches to the whole screen; P or Pause pauses; F1 "
    "shows the help, F2 the options; M mutes; - and = turn the volume down and up. The keys count while the "
    "game's window is the active one (background_keyboard=on in settings.ini: whichever window is).\n"
    "\n"
    "Gamepad: the d-pad or the left stick moves and drops the disc, A is Space, Start pauses.\n"
    "\n"
    "Where the files are: the best scores (Karvun.dat) and the settings (settings.ini) are kept beside "
    "karvun.exe when its folder can be written; otherwise, and always for the installed game, in "
    "%APPDATA%\\Karvun. karvun.exe --verbose says which, in karvun.log beside them.\n";

// The values a setting takes, as --help names them.
std::string ValuesOf(const modern::SettingRow& row) {
    switch (row.kind) {
        case modern::SettingKind::Switch:
            return "on|off";
        case modern::SettingKind::Whole:
            return std::to_string(row.lowest) + ".." + std::to_string(row.highest);
        case modern::SettingKind::Keys:
            return "KEY...";
        case modern::SettingKind::Language:
            return modern::LanguageWords("|", "|");
    }
    return "";
}

// Every setting of the settings file, from the settings' one table: its name, its values and what it does.
std::string SettingsList() {
    std::string text = "\nSettings (in settings.ini, under [Settings]):\n";
    constexpr size_t kColumn = 34;
    for (const modern::SettingRow& row : modern::kSettingRows) {
        std::string left = std::string("  ") + row.name + "=" + ValuesOf(row);
        left.resize(left.size() < kColumn ? kColumn : left.size() + 1, ' ');
        text += left + row.about + "\n";
    }
    return text;
}

std::string WindowsHelpText() {
    std::string text =
        "Usage: karvun.exe [OPTION]...\n"
        "A falling-disc puzzle game: capture discs along lines, clear rows of one colour.\n"
        "\n"
        "Options:\n";
    for (const OptionEntry& entry : kOptions) {
        const char* argument = entry.windowsArgument != nullptr ? entry.windowsArgument : entry.argument;
        text += std::string("--") + entry.name;
        if (argument != nullptr) text += std::string(entry.valueOptional ? "" : " ") + argument;
        text += std::string(": ") + (entry.windowsHelp != nullptr ? entry.windowsHelp : entry.help) + "\n";
    }
    return text + kWindowsKeysAndScores;  // the box stays small: the settings are told in how-to-play.txt
}

std::string LinuxHelpText() {
    std::string text =
        "Usage: karvun [OPTION]...\n"
        "A falling-disc puzzle game: capture discs along lines, clear rows of one colour.\n"
        "\n"
        "Options:\n";
    constexpr size_t kColumn = 17;  // the keys below line up with it
    for (const OptionEntry& entry : kOptions) {
        std::string left = std::string("  --") + entry.name;
        if (entry.argument != nullptr) left += std::string(entry.valueOptional ? "" : " ") + entry.argument;
        left.resize(left.size() < kColumn ? kColumn : left.size() + 1, ' ');
        text += left + entry.help + "\n";
    }
    return text + kKeysAndScores + SettingsList();
}

#ifdef _WIN32
constexpr HelpPlatform kThisPlatform = HelpPlatform::Windows;
#else
constexpr HelpPlatform kThisPlatform = HelpPlatform::Linux;
#endif

CommandLine Stop(CommandLine line, int status, std::string error) {
    line.run = false;
    line.exitStatus = status;
    line.error = "karvun: " + error + "; see 'karvun --help'\n";
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return Stop(line, 2, "unexpected argument '" + std::string(arg) + "'");
        if (arg[1] != '-') return Stop(line, 2, "unknown option '" + std::string(arg) + "'");

        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const OptionEntry* entry = nullptr;
        for (const OptionEntry& candidate : kOptions)
            if (name == candidate.name) entry = &candidate;
        if (entry == nullptr) return Stop(line, 2, "unknown option '--" + std::string(name) + "'");

        const std::string shown = "--" + std::string(name);
        const char* value = nullptr;
        if (equals != std::string_view::npos) {
            if (entry->argument == nullptr) return Stop(line, 2, "option '" + shown + "' takes no value");
            value = argv[i] + equals + 1;
        } else if (entry->argument != nullptr && !entry->valueOptional) {
            if (i + 1 == argc)
                return Stop(line, 2, "option '" + shown + "' needs a value (" + entry->argument + ")");
            value = argv[++i];
        }
        if (value != nullptr && *value == '\0')
            return Stop(line, 2,
                        "option '" + shown + "' needs a value (" + entry->argument + "), not an empty one");
        entry->apply(line.options, value);

        // Like other GNU programs, --help and --version answer at once and ignore what follows.
        if (line.options.help || line.options.version) {
            line.run = false;
            line.exitStatus = 0;
            line.output = line.options.help ? HelpText(kThisPlatform) : "karvun " KARVUN_VERSION "\n";
            return line;
        }
    }
    return line;
}

std::string HelpText(HelpPlatform platform) {
    return platform == HelpPlatform::Windows ? WindowsHelpText() : LinuxHelpText();
}
