// How the process ends besides the game's own loop: a signal that asks it to end, a lost display, and the
// fatal error's message box, which goes with the game when the game is told to end.
#pragma once

// From InitWindow on, a hang-up, terminate or interrupt signal asks the game to end as its close button does:
// the handler only notes it, and PumpMessages acts on it.
void WatchEndSignals();
bool EndRequested();
// How many end signals have come, so that a wait can tell one that comes while it waits. From
// WatchEndSignals on, the ranking file's lock waits no longer once one comes.
int EndSignalCount();

// The save that a lost display makes before the process ends, which returns what it kept in a few words
// (said after the display's line); null: none. The main loop sets it for as long as its ranking is to be
// saved at the end; the fatal-error path clears it.
void SetLastSave(const char* (*save)());
// The players' own save (their settings), run after the ranking's both at the end of the loop and when the
// display is lost; null: none. Set by the program that has settings.
void SetPlayersSave(void (*save)());
// The loop's end, once its last ranking save is done: runs the players' save; from then on nothing is left
// to save, and an end signal ends the process at once with status 0, whatever the teardown waits on.
void FinishEndSaves();
// Whether the end's saves are done (the end signal's handler ends the process at once from then on).
bool EndSavesDone();

// For a back end whose connection to the display is gone for good (it cannot go on drawing or reading keys):
// runs the last save, says so on stderr and ends the process with status 1, touching nothing of the display.
[[noreturn]] void EndForLostDisplay(const char* display);
// The same end for a request the display refused that the back end cannot go on from (what: the display's
// words for the error and the request).
[[noreturn]] void EndForDisplayError(const char* what);

// Shows the fatal error's box and waits until it is dismissed, or until an end signal, which takes the box
// down at once.
void ShowFatalBox(const char* text, const char* caption);
