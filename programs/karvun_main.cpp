// The game's executable: the command line and the places of its files, then the SDL back end under the game's
// own entry function.
#include <cstdio>
#include <string>

#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/help_pages.h"
#include "modern/language.h"
#include "modern/settings_file.h"
#include "modern/translation.h"
#include "platform/diagnostics.h"
#include "platform/end_requests.h"
#include "platform/fatal_help.h"
#include "platform/host_path.h"
#include "programs/command_line.h"
#include "programs/file_locations.h"
#include "programs/players_attach.h"
#include "programs/replays.h"
#include "programs/typed_paths.h"

#ifndef KARVUN_DATA_FROM_EXECUTABLE
#error "KARVUN_DATA_FROM_EXECUTABLE must be defined by the build"
#endif

// Takes the program from its command line to the end of the game, each step resting on the ones
// before. The language is set first, then the options are read, the file places chosen from them,
// the settings attached and the replays started, before WinMain runs the game. It returns 1 when
// the ranking file has no place or the replays cannot be finished, 2 when they cannot be started,
// and otherwise the status of the command line or of the game.
int main(int argc, char** argv) {
    modern::UseSystemLanguages(modern::PosixLanguagePreferencesFromEnvironment());
    CommandLine line = ParseCommandLine(argc, argv);
    std::fputs(line.output.c_str(), stdout);
    std::fputs(line.error.c_str(), stderr);
    if (!line.run) return line.exitStatus;
    if (line.options.verbose) SetVerbose(true);
    // Comes before the places are chosen, since ChooseFileLocations takes dataDir as this call
    // leaves it.
    MakeTypedPathsWhole(line.options, WholePosixPath);

    // Kept for the whole run: the game holds on to these texts.
    static const FileLocations where =
        ChooseFileLocations(line.options.dataDir, ReadEnvironment(), KARVUN_DATA_FROM_EXECUTABLE);
    static const std::string reason = "karvun: " + where.reason;
    if (!where.error.empty()) {
        std::fprintf(stderr, "karvun: %s\n", where.error.c_str());
        return 1;
    }
    if (!where.portable) {
        std::string error;
        // A failure here is reported but does not stop the game: it can still be played, and the
        // ranking path is set all the same.
        if (!MakeDirectories(where.rankingDir, error))
            std::fprintf(stderr, "karvun: %s\n",
                         modern::Formatted(modern::Tr("the scores cannot be kept, no directory for them: %s"),
                                           error.c_str())
                             .c_str());
        SetRankingFile(where.rankingFile.c_str());
        SetDataRoot(where.dataDir.c_str(), reason.c_str());
    }
    VerboseNote("%s; the scores are kept in %s", where.reason.c_str(), where.rankingFile.c_str());
    // The portable form skipped SetRankingFile above, so the name handed on here is the game's own
    // constant.
    const char* rankingFile = where.portable ? kRankingFile : where.rankingFile.c_str();
    static const std::string settingsPath = modern::SettingsPathFromEnvironment();
    modern::PlayersAttach players;
    players.settingsFile = settingsPath;
    players.scoresShown = rankingFile;
    // Null stands for having no settings path to show. Otherwise the pointer stays good for the
    // whole run, as settingsPath is static.
    players.settingsShown = settingsPath.empty() ? nullptr : settingsPath.c_str();
    players.noSound = line.options.noSound;
    players.noDeviceHint = modern::TrNoop(
        "Connect a sound device (or name a working driver in SDL_AUDIODRIVER) and start the game again");
    players.afterPass = ReplaysAfterPass;
    players.afterShutdown = ReplaysAfterShutdown;
    modern::AttachPlayers(players);
    // In the player's language, now that the settings have told it.
    SetGameFilesHint(
        where.portable
            ? modern::Tr("Keep the Bild and Ton directories in the directory the game is started from.")
            : modern::Tr(
                  "Reinstall the game, or name the directory that holds Bild and Ton with --data DIR."));
    std::string error;
    const std::string dataFolder = where.portable ? std::string() : where.rankingDir;
    if (!StartReplays(
            {line.options.recordPath, line.options.replayPath, rankingFile, line.options.daily, dataFolder},
            error)) {
        std::fprintf(stderr, "karvun: %s\n", error.c_str());
        return 2;
    }
    const int status = WinMain();
    // The recording can fail as late as this, after the game has ended; status 1 then replaces the
    // game's own.
    if (FinishReplays(error)) return status;
    std::fprintf(stderr, "karvun: %s\n", error.c_str());
    return 1;
}
