// The one call that attaches the players' features to the game's loop, made by every program that has a
// window (Linux, Windows, the page) with its platform's places, so that each has every feature the same way:
// the help's last page names the places, the settings are read and saved, the face's hooks are set, today's
// game is dealt at a new game, and the assists and the more sounds read every pass of the loop before the
// program's own watchers do.
#pragma once

#include <string>

#include "loop/main_loop.h"
#include "modern/help_pages.h"
#include "modern/settings.h"

namespace modern {

struct PlayersAttach {
    std::string settingsFile;  // where the settings are kept; empty: nowhere (they keep their defaults)
    PlacesWords words = PlacesWords::Linux;
    const char* scoresShown = nullptr;  // the places as the help's last page names them; null: the usual
    const char* settingsShown = nullptr;
    bool noSound = false;                // --no-sound
    const char* noDeviceHint = nullptr;  // how to get sound back, said when no sound device opens (TrNoop)
    // The program's own watchers of the loop (its recording, its page), after the features'; null: none.
    void (*afterPass)(const FrameView& view) = nullptr;
    void (*afterShutdown)(const FrameView& view) = nullptr;
};

// Before WinMain. The texts named stay the program's and must live as long as the game. The settings are
// saved with the ranking at the loop's end and when the display is lost. Returns the settings read.
LoadedSettings AttachPlayers(const PlayersAttach& attach);

}  // namespace modern
