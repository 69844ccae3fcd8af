// The players' features attached to the loop, the same for every program that has a window.
#include "programs/players_attach.h"

#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/player_settings.h"
#include "platform/end_requests.h"

namespace modern {

namespace {

// The program's own watchers, called after the features'.
LoopObserver g_program;

void AfterPass(const FrameView& view) {
    NoteGamePass(view.state, view.board, view.ranking);  // the assists, the more sounds, the key assists
    if (g_program.afterPass != nullptr) g_program.afterPass(view);
}

void AfterShutdown(const FrameView& view) {
    if (g_program.afterShutdown != nullptr) g_program.afterShutdown(view);
}

}  // namespace

LoadedSettings AttachPlayers(const PlayersAttach& attach) {
    UseHelpPlacesWords(attach.words);
    UseHelpPlaces(attach.scoresShown, attach.settingsShown);
    const LoadedSettings loaded =
        StartPlayerSettings(attach.settingsFile, attach.noSound, attach.noDeviceHint);
    SetPlayersSave([] { SavePlayerSettings(); });
    g_program.afterPass = attach.afterPass;
    g_program.afterShutdown = attach.afterShutdown;
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    SetNewGameHook(AtNewGame);  // today's game, when one is armed
    return loaded;
}

}  // namespace modern
