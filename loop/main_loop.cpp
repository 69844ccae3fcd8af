// WinMain: start-up, one pass of the loop per frame through the game states, and shutdown.
#include "loop/main_loop.h"

#include "draw/panels.h"
#include "draw/playfield.h"
#include "game/game_files.h"
#include "game/random.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

// The game's title, "カルヴン", then its name in Latin letters: the taskbar, Alt+Tab and a window list read
// the name even where no font draws kana, and by players who read none.
const char* const kWindowTitle = "カルヴン Karvun";

constexpr int32_t kTitleBlinkEnd = 200;

LoopObserver g_loopObserver;
void (*g_newGameHook)(Board& board) = nullptr;

// The ranking a lost display saves before the process ends, as the end of the loop would have; what was
// kept, in a few words.
Ranking* g_rankingToSave = nullptr;
const char* SaveRankingToSave() {
    if (g_rankingToSave == nullptr) return nullptr;
    g_rankingToSave->Save();
    return RankingInMemory() ? "the ranking file is as it was (a replay ranks its scores apart)"
                             : "the ranking is saved";
}

// pendingScore joins current.
void TransferScore(Board& board, Ranking& ranking) {
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(ranking.current) +
                                             static_cast<uint32_t>(board.pendingScore));
    board.pendingScore = 0;
    // KEPT(score-wraps): a sum of zero or less leaves current at 0, so a score that passes 2^31 - 1 starts
    // again from 0.
    ranking.current = sum > 0 ? sum : 0;
}

void StartNewGame(Board& board, Ranking& ranking, int32_t& state) {
    state = GameState::Falling;
    // KEPT(score-at-next-game): only here (and at the end) does the score of the game just played join the
    // best three; a fatal error during play loses it.
    ranking.Save();
    ranking.current = 0;
    if (g_newGameHook != nullptr) g_newGameHook(board);
    board.NewGame();
}

// One step of the mascot and the pace event, drawn; true while the event goes on.
bool StepAndDrawMascot(Board& board) {
    const MascotStep step = board.StepMascot();
    DrawMascot(step.picture);
    return step.eventRuns;
}

// The mascot and the pace event, before the state step.
void StepMascotAndEvent(Board& board, int32_t& state) {
    if (state == GameState::Event) {
        if (StepAndDrawMascot(board)) return;
        // KEPT(mascot-twice): the event is over and play goes on; the mascot is drawn a second time, over the
        // event's last frame.
        state = GameState::Falling;
        if (StepAndDrawMascot(board)) state = GameState::Event;
        return;
    }
    // KEPT(event-from-title): from the title too, when the landing that ended the game brought the pace to 60
    // or 110; play then carries on with the disc over the occupied entry cell.
    if (StepAndDrawMascot(board)) state = GameState::Event;
}

void StepState(Board& board, Ranking& ranking, int32_t& state, int32_t& titleCounter) {
    switch (state) {
        case GameState::Title:
            DrawTitlePrompt(titleCounter);
            titleCounter = titleCounter >= kTitleBlinkEnd ? 0 : titleCounter + 1;
            Rand();  // the title draws and discards one number per frame
            break;
        case GameState::Falling:
            DrawPiece(board);
            if (board.StepFall()) state = GameState::Flipping;
            break;
        case GameState::Flipping:
            if (board.StepFlip()) {
                TransferScore(board, ranking);
                state = GameState::Settling;
            }
            break;
        case GameState::Settling:
            if (board.StepGravity() && board.TriggerSpecial()) {
                board.StepPace();
                board.AdvanceQueue();
                state = board.kind[CellIndex(kEntryColumn, kEntryRow)] == CellKind::Empty ? GameState::Falling
                                                                                          : GameState::Title;
            }
            TransferScore(board, ranking);  // row-clear bonuses count frame by frame
            break;
        case GameState::Event:
            break;
    }
}

}  // namespace

void SetLoopObserver(const LoopObserver& observer) {
    g_loopObserver = observer;
}

void SetNewGameHook(void (*hook)(Board& board)) {
    g_newGameHook = hook;
}

int WinMain() {
    // current starts at 0, so this save inserts nothing: it writes the loaded values back, creating a missing
    // file, and current stays 0.
    Ranking ranking{};
    ranking.Load();
    // MENDED(no-file-on-failed-start): a start that failed (no display, a missing file) left a new ranking
    // file behind; the windowed game makes a missing one only once it has started.
    const bool madeLater = RankingFileMadeOnceStarted() && RankingFileMissing();
    if (!madeLater) ranking.Save();

    Board board{};
    board.Reset();
    int32_t state = GameState::Title;
    int32_t titleCounter = 0;

    g_rankingToSave = &ranking;
    SetLastSave(SaveRankingToSave);
    InitAll(kWindowTitle);
    LoadSounds(kSoundCount, kSoundFiles);
    InitSprite(kTextureCount, kTextureFiles);
    if (madeLater) ranking.Save();

    const FrameView view{state, titleCounter, board, ranking};
    for (;;) {
        BeginDraw();
        DrawBackground();
        DrawNext(board);
        DrawScore(ranking);
        DrawBoard(board);
        StepMascotAndEvent(board, state);
        DrawRanking(ranking);
        StepState(board, ranking, state, titleCounter);
        EndDraw();
        UpdateKeys();
        if (state == GameState::Title && KeyCount(DIK_SPACE) != 0) StartNewGame(board, ranking, state);
        // Escape must be freshly pressed: a count of exactly 1.
        const bool quit = !PumpMessages() || KeyCount(DIK_ESCAPE) == 1;
        if (g_loopObserver.afterPass != nullptr) g_loopObserver.afterPass(view);
        if (quit) break;
    }

    // MENDED(save-before-teardown): the last save comes before anything is released or the window goes, so
    // that a teardown that cannot finish (a window another program destroyed, a lost display) loses no
    // score; the original saved after its cleanup. From here an end signal ends the process at once.
    SetLastSave(nullptr);
    g_rankingToSave = nullptr;
    ranking.Save();
    FinishEndSaves();
    ReleaseSprite();
    ReleaseSounds();
    Cleanup();
    if (g_loopObserver.afterShutdown != nullptr) g_loopObserver.afterShutdown(view);
    return 0;
}
