// The options of karvun, their help lines, and the reading of argv against them.
#include "programs/command_line.h"

#include <algorithm>
#include <string_view>

#include "modern/setting_table.h"
#include "modern/translation.h"
#include "programs/terminal_text.h"

#ifndef KARVUN_VERSION
#error "KARVUN_VERSION must be defined by the build"
#endif

namespace {

using modern::Formatted;
using modern::Tr;
using modern::TrNoop;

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
    {"daily", "[=YYYY-MM-DD]", TrNoop("play today's game (the same for all on a UTC day)"), [](Options& o, const char* v) { o.daily = v != nullptr ? v : ""; }, true},
    // TRANSLATORS: --help's line for --data; DIR is the name of the value, as --help shows it: keep it.
    {"data", "DIR", TrNoop("read the game's files (Bild/ and Ton/) from DIR"), [](Options& o, const char* v) { o.dataDir = v; },
     // TRANSLATORS: the same in Windows' words; FOLDER is the name of the value: keep it.
     false, "FOLDER", TrNoop("read the game's files (the Bild and Ton folders) from FOLDER")},
    {"help", nullptr, TrNoop("show this help and exit"), [](Options& o, const char*) { o.help = true; }},
    {"no-sound", nullptr, TrNoop("play without sound, opening no sound device"), [](Options& o, const char*) { o.noSound = true; }},
    // TRANSLATORS: FILE is the name of the value, as --help shows it: keep it, and the option --replay.
    {"record", "FILE", TrNoop("record the game's keys into FILE, a new file, for --replay"), [](Options& o, const char* v) { o.recordPath = v; }},
    {"replay", "FILE", TrNoop("show the game recorded in FILE (Escape ends it)"), [](Options& o, const char* v) { o.replayPath = v; }},
    {"verbose", nullptr, TrNoop("say on stderr the ways the game takes and its frames at the end"), [](Options& o, const char*) { o.verbose = true; },
     false, nullptr, TrNoop("note in karvun.log the ways the game takes and its frames at the end")},
    {"version", nullptr, TrNoop("show the version and exit"), [](Options& o, const char*) { o.version = true; }},
};
// clang-format on

// The keys as --help lists them on Linux: the keys' names (as on the keyboard) and what they do.
struct KeyLine {
    const char* keys;
    const char* does;
};
constexpr KeyLine kKeyLines[] = {
    {"Space", TrNoop("start a game from the title screen")},
    {"D", TrNoop("start today's game from the title screen: the same discs for everyone on this UTC day, "
                 "recorded, its best score and the days in a row kept in Today.dat beside the ranking; it "
                 "enters the ranking as any game does")},
    {"Left, Right", TrNoop("move the falling disc sideways")},
    {"Down", TrNoop("hold it to make the disc fall faster")},
    {"Escape", TrNoop("quit (the score of the game in play is kept)")},
    {"F11, Alt+Enter", TrNoop("switch between the window and the whole screen")},
    {"P, Pause", TrNoop("pause and resume (while the game's window has the focus)")},
    {"F1", TrNoop("the help: how to play, page by page (it opens by itself on the very first start)")},
    {"F2", TrNoop("the options: volume, fullscreen, the assists, more sounds, pausing when the window loses "
                  "focus, and keys of your own for the game's five keys")},
    {"M", TrNoop("mute and unmute")},
    {"-, =", TrNoop("turn the volume down and up")},
};

constexpr size_t kTerminalWidth = 80;
constexpr size_t kColumn = 17;  // where the options' and the keys' descriptions start

// A heading, then a paragraph after two spaces.
std::string Indented(const char* paragraph) {
    std::string text(2, ' ');
    return text.append(WrapForTerminal(paragraph, 2, 2, kTerminalWidth));
}

// An option's or a key's line: the name, then its description from kColumn on (or after one space, when the
// name reaches past it), wrapped under the column.
std::string TableLine(std::string left, const char* description, size_t column = kColumn) {
    const size_t columns = TerminalColumns(left);
    left.append(columns < column ? column - columns : 1, ' ');
    return left + WrapForTerminal(description, std::max(columns + 1, column), column, kTerminalWidth);
}

std::string Usage(const char* program) {
    // TRANSLATORS: the first line of --help; %s is the program's name. OPTION may be translated.
    return Formatted(Tr("Usage: %s [OPTION]..."), program) + "\n";
}

const char* Summary() {
    return Tr("A falling-disc puzzle game: capture discs along lines, clear rows of one colour.");
}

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
    std::string text = "\n";
    // TRANSLATORS: the heading of --help's list of settings; keep settings.ini and [Settings] as they are.
    text.append(Tr("Settings (in settings.ini, under [Settings]):")).append("\n");
    constexpr size_t kSettingsColumn = 34;
    for (const modern::SettingRow& row : modern::kSettingRows)
        text += TableLine(std::string("  ") + row.name + "=" + ValuesOf(row), Tr(row.about), kSettingsColumn);
    return text;
}

std::string WindowsHelpText() {
    std::string text = Usage("karvun.exe") + Summary() + "\n\n" + Tr("Options:") + "\n";
    for (const OptionEntry& entry : kOptions) {
        const char* argument = entry.windowsArgument != nullptr ? entry.windowsArgument : entry.argument;
        text += std::string("--") + entry.name;
        if (argument != nullptr) text += std::string(entry.valueOptional ? "" : " ") + argument;
        text += std::string(": ") + Tr(entry.windowsHelp != nullptr ? entry.windowsHelp : entry.help) + "\n";
    }
    // The box in a proportional font: every paragraph one line that the box wraps by itself. It stays small:
    // the settings are told in how-to-play.txt.
    text += "\n";
    // TRANSLATORS: Windows' --help box, one paragraph. Keep the key names as on the keyboard (Space, Left,
    // Right, Down, Escape, F11, Alt+Enter, P, Pause, F1, F2, M, - and =) and background_keyboard=on and
    // settings.ini as they are.
    text +=
        Tr("Keys: Space starts a game; Left and Right move the falling disc; hold Down to make it fall "
           "faster; Escape quits (the score is kept); F11 or Alt+Enter switches to the whole screen; P or "
           "Pause pauses; F1 shows the help, F2 the options; M mutes; - and = turn the volume down and up. "
           "The keys count while the game's window is the active one (background_keyboard=on in "
           "settings.ini: whichever window is).");
    text += "\n\n";
    // TRANSLATORS: A, Start (and B) are the gamepad's buttons, Space the key: keep them.
    text += Tr("Gamepad: the d-pad or the left stick moves and drops the disc, A is Space, Start pauses.");
    text += "\n\n";
    // TRANSLATORS: Windows' --help box. Keep Karvun.dat, settings.ini, karvun.exe, %APPDATA%\Karvun,
    // --verbose and karvun.log as they are.
    text +=
        Tr("Where the files are: the best scores (Karvun.dat) and the settings (settings.ini) are kept "
           "beside karvun.exe when its folder can be written; otherwise, and always for the installed "
           "game, in %APPDATA%\\Karvun. karvun.exe --verbose says which, in karvun.log beside them.");
    return text + "\n";
}

std::string LinuxHelpText() {
    std::string text =
        Usage("karvun") + WrapForTerminal(Summary(), 0, 0, kTerminalWidth) + "\n" + Tr("Options:") + "\n";
    for (const OptionEntry& entry : kOptions) {
        std::string left = std::string("  --") + entry.name;
        if (entry.argument != nullptr) left += std::string(entry.valueOptional ? "" : " ") + entry.argument;
        text += TableLine(left, Tr(entry.help));
    }
    text.append("\n").append(Tr("Keys:")).append("\n");
    for (const KeyLine& key : kKeyLines)
        text += TableLine(std::string("  ") + key.keys, Tr(key.does));
    text +=
        Indented(Tr("Held, Left and Right move the disc every 6 frames: a tap shorter than about 0.1 s "
                    "can be missed."));
    text += "\n";
    // TRANSLATORS: A, Start and B are the gamepad's buttons, Space the key: keep them.
    text += WrapForTerminal(Tr("Gamepad: the d-pad or the left stick moves and drops the disc, A is Space, "
                               "Start pauses; on the help and the options A chooses and B goes back."),
                            0, 0, kTerminalWidth);
    text.append("\n").append(Tr("Where the files are:")).append("\n");
    // TRANSLATORS: each %s is a file's or a directory's name: Bild/ and Ton/, ./Karvun.dat, the place of the
    // scores and its default; keep --data as it is.
    text +=
        Indented(Formatted(Tr("When the current directory holds %s and %s, the game reads its files there "
                              "and keeps the best scores beside them in %s. Otherwise it reads the "
                              "installed files (or those of --data) and keeps the scores in %s, by "
                              "default %s."),
                           "Bild/", "Ton/", "./Karvun.dat", "$XDG_DATA_HOME/karvun/Karvun.dat",
                           "~/.local/share/karvun/Karvun.dat")
                     .c_str());
    // TRANSLATORS: each %s is a file's name; keep background_keyboard=on, extra_keys_left=A and the other
    // settings' names as they are.
    text += Indented(Formatted(Tr("The window's size, the volume and the options are kept in %s, by default "
                                  "%s. There background_keyboard=on counts the keys whichever window has the "
                                  "focus, and extra_keys_left=A (and extra_keys_space, _escape, _right, "
                                  "_down) adds keys for a game key."),
                               "$XDG_CONFIG_HOME/karvun/settings.ini", "~/.config/karvun/settings.ini")
                         .c_str());
    return text + SettingsList();
}

#ifdef _WIN32
constexpr HelpPlatform kThisPlatform = HelpPlatform::Windows;
#else
constexpr HelpPlatform kThisPlatform = HelpPlatform::Linux;
#endif

std::string UnknownOption(const std::string& option) {
    return Formatted(Tr("unknown option '%s'"), option.c_str());
}

CommandLine Stop(CommandLine line, int status, const std::string& error) {
    line.run = false;
    line.exitStatus = status;
    // TRANSLATORS: after what is wrong with the command line (%s); keep 'karvun --help' as it is typed.
    line.error = "karvun: " + Formatted(Tr("%s; see 'karvun --help'"), error.c_str()) + "\n";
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
            return Stop(line, 2, Formatted(Tr("unexpected argument '%s'"), std::string(arg).c_str()));
        if (arg[1] != '-') return Stop(line, 2, UnknownOption(std::string(arg)));

        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const OptionEntry* entry = nullptr;
        for (const OptionEntry& candidate : kOptions)
            if (name == candidate.name) entry = &candidate;
        if (entry == nullptr) return Stop(line, 2, UnknownOption("--" + std::string(name)));

        const std::string shown = "--" + std::string(name);
        const char* value = nullptr;
        if (equals != std::string_view::npos) {
            if (entry->argument == nullptr)
                return Stop(line, 2, Formatted(Tr("option '%s' takes no value"), shown.c_str()));
            value = argv[i] + equals + 1;
        } else if (entry->argument != nullptr && !entry->valueOptional) {
            if (i + 1 == argc)
                return Stop(line, 2,
                            Formatted(Tr("option '%s' needs a value (%s)"), shown.c_str(), entry->argument));
            value = argv[++i];
        }
        if (value != nullptr && *value == '\0')
            return Stop(line, 2,
                        Formatted(Tr("option '%s' needs a value (%s), not an empty one"), shown.c_str(),
                                  entry->argument));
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
