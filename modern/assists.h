// The assists and the more sounds: what the players' features read of the game after each pass of its loop,
// the pictures drawn over the frame for the assists the player turned on, and the sounds of a landing, a
// capture, a new game and a game over. Nothing here changes the game: it only reads it.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/ranking.h"
#include "modern/overlay.h"
#include "modern/readouts.h"
#include "modern/settings.h"

namespace modern {

// After each pass of the game's loop (the program's loop observer): the loop's state, board and ranking,
// which live as long as the loop. Plays the more sounds when they are on.
void NoteGamePass(const int32_t& state, const Board& board, const Ranking& ranking);

// What the frame being shown drew of the game: the loop's state now, the board, the ranking, and where the
// falling disc was drawn (pieceDrawn false when it was not).
struct GameFrame {
    int32_t state;
    const Board* board;
    const Ranking* ranking;
    bool pieceDrawn;
    int32_t pieceColumn, pieceRow;
    bool gameOver;               // the title screen after a game, not the first one
    int32_t landings;            // the run's settled landings, as the rules count them
    const GameNumbers* numbers;  // the game in play, or the last one played
};

// The assists turned on, laid out over the frame.
void LayoutAssists(Overlay& overlay, const GameFrame& frame, const Assists& assists);

// The frame as the last pass left it, for the back end's present; false before the first pass.
bool CurrentGameFrame(GameFrame& frame);

// The place the score would take in the ranking, 1 to 3, or 0 when it takes none.
int32_t PlaceOfScore(const Ranking& ranking);

// Which of the more sounds a pass that went from state before to state after plays, by its number in
// kMoreSoundFiles; -1 for none. turned: the discs the pass's landing turned.
int32_t MoreSoundOfPass(int32_t before, int32_t after, int32_t turned);

}  // namespace modern
