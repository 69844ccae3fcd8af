// The game's Windows executable: its command line (UTF-16, read through GetCommandLineW), the places of its
// files, the settings, recordings and replays, then the Win32 back end under the game's own entry function.
// There is no console: what the player must read goes into a message box.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backends/win32/program_directory.h"
#include "backends/win32/running_mark.h"
#include "backends/win32/user_languages.h"
#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/help_pages.h"
#include "modern/language.h"
#include "modern/translation.h"
#include "platform/diagnostics.h"
#include "platform/end_requests.h"
#include "platform/failed_save.h"
#include "platform/fatal_help.h"
#include "platform/host_path.h"
#include "programs/command_line.h"
#include "programs/players_attach.h"
#include "programs/replays.h"
#include "programs/typed_paths.h"
#include "programs/windows_log.h"
#include "programs/windows_places.h"

namespace {

using modern::Formatted;
using modern::Tr;

// Says what stops the game before its window opens: on stderr, as on Linux, and in a box.
int Refuse(const std::string& text, int status) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    win32::ShowInformation(text.c_str(), "Karvun", true);
    return status;
}

// The last save that did not reach its file (the line on stderr is the shared code's), told in one box
// once the game has ended, so that no score is lost silently.
std::string g_failedSave;
void NoteFailedSave(const FailedSave& save) {
    g_failedSave =
        save.score > 0
            // TRANSLATORS: %d is the score, then the file and why it could not be written.
            ? Formatted(Tr("The score %d could not be saved in %s: %s."), save.score, save.file, save.why)
            : Formatted(Tr("The ranking could not be saved in %s: %s."), save.file, save.why);
}
// The same for the settings (an option changed, the volume, the window): told in the same box.
std::string g_failedSettings;
void NoteFailedSettings(const char* file, const char* why) {
    g_failedSettings = Formatted(Tr("The settings could not be saved in %s: %s."), file, why);
}

// The places of the scores and the settings for this copy of the game (after EnterProgramDirectory).
WindowsPlaces ThisCopysPlaces() {
    return ChooseWindowsPlaces(
        {win32::FileHere(kInstalledMark), win32::CurrentFolderWritable(), win32::RoamingAppData()});
}

// A file of the places as the player finds it: the portable form's files by the whole path of their folder.
std::string Shown(const std::string& file, bool portable) {
    if (!portable) return file;
    const size_t start = file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1;
    return win32::CurrentFolder() + "\\" + file.substr(start);
}

}  // namespace

int main() {
    // A fatal message goes to stderr as on Linux, byte for byte: no CR before its LF.
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    modern::UseSystemLanguages(win32::UserLanguages());
    const std::vector<std::string> arguments = win32::Arguments();
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!line.run) {
        if (!line.output.empty()) {
            std::string text = line.output;
            if (line.options.help) {
                // The folder this copy uses, as the player would type it into Explorer.
                win32::EnterProgramDirectory();
                const WindowsPlaces places = ThisCopysPlaces();
                if (places.error.empty())
                    // TRANSLATORS: the last line of Windows' --help box; %s is a folder.
                    text += Formatted(Tr("This copy keeps them in %s."),
                                      (places.portable ? win32::CurrentFolder() : places.directory).c_str()) +
                            "\n";
            }
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
            win32::ShowInformation(text.c_str(), "Karvun");
        }
        return line.error.empty() ? line.exitStatus : Refuse(line.error, line.exitStatus);
    }
    if (line.options.verbose) SetVerbose(true);

    // From here until the process ends the installer and the uninstaller see the game running.
    win32::HoldRunningMark();
    MakeTypedPathsWhole(line.options, win32::FullPath);
    win32::EnterProgramDirectory();
    if (line.options.dataDir != nullptr) SetDataRoot(line.options.dataDir, nullptr);

    // Kept for the whole run: the game holds on to these texts.
    static const WindowsPlaces places = ThisCopysPlaces();
    if (!places.error.empty()) return Refuse("karvun: " + places.error + "\n", 1);
    if (!places.portable) {
        unsigned long error = 0;
        if (!win32::MakeFolder(places.directory, error))
            std::fprintf(stderr, "karvun: %s\n",
                         Formatted(Tr("the scores cannot be kept, no folder %s for them (error %lu)"),
                                   places.directory.c_str(), error)
                             .c_str());
        SetRankingFile(places.rankingFile.c_str());
    }
    // From here on what goes to stderr goes to karvun.log too, beside the settings.
    const std::string log = StartWindowsLog(places.portable ? win32::CurrentFolder() : places.directory,
                                            KARVUN_VERSION, win32::OpenFile);
    VerboseNote("%s; the scores are kept in %s", places.reason.c_str(), places.rankingFile.c_str());
    if (!log.empty()) VerboseNote("these notes are kept in %s too", log.c_str());
    static const std::string shownScores = Shown(places.rankingFile, places.portable);
    static const std::string shownSettings = Shown(places.settingsFile, places.portable);
    SetFailedSettingsNotice(NoteFailedSettings);
    modern::PlayersAttach players;
    players.settingsFile = places.settingsFile;
    players.words = modern::PlacesWords::Windows;
    players.scoresShown = shownScores.c_str();
    players.settingsShown = shownSettings.c_str();
    players.noSound = line.options.noSound;
    players.noDeviceHint = modern::TrNoop(
        "Connect a sound device (or turn one on in Windows' sound settings) and start the game again");
    players.afterPass = ReplaysAfterPass;
    players.afterShutdown = ReplaysAfterShutdown;
    modern::AttachPlayers(players);
    // What to do about a missing file, in the words of how this copy came, in the player's language now that
    // the settings have told it.
    SetGameFilesHint(
        line.options.dataDir != nullptr ? Tr("Keep the Bild and Ton folders in the folder named by --data.")
        : win32::FileHere(kInstalledMark)
            ? Tr("Reinstall the game, or name the folder that holds Bild and Ton with --data FOLDER.")
            : Tr("Unpack the game's archive again, so that the Bild and Ton folders are beside karvun.exe."));
    std::string error;
    if (!StartReplays({line.options.recordPath, line.options.replayPath, places.rankingFile.c_str(),
                       line.options.daily, places.portable ? std::string() : places.directory},
                      error))
        return Refuse("karvun: " + error + "\n", 2);
    SetFailedSaveNotice(NoteFailedSave);
    const int status = WinMain();
    const std::string failed =
        g_failedSave + (!g_failedSave.empty() && !g_failedSettings.empty() ? "\n\n" : "") + g_failedSettings;
    if (!failed.empty()) win32::ShowInformation(failed.c_str(), "Karvun", true);
    if (FinishReplays(error)) return status;
    return Refuse("karvun: " + error + "\n", 1);
}
