// The window, the message pump, the order of start-up and shutdown, and the fatal-error path.
#pragma once

#include <cstddef>

#include "platform/backend.h"

extern backend::Window* g_hWnd;

// The process's exit status after a fatal error; a normal end returns 0 from WinMain.
// MENDED(fatal-status): the status was 0 after a fatal error too, so no script could tell that the game had
// failed.
constexpr int kFatalExitStatus = 1;

void InitAll(const char* title);  // InitWindow, InitD3D, InitInput, InitSound, in this order
void InitWindow(const char* title);
bool PumpMessages();  // drains the queue; false once the quit message has arrived
void Cleanup();       // safe at any stage of start-up, and twice
[[noreturn]] void FatalError(const char* message);
// The back end's words on its last failed step (backend::NoteFailure) into reason, then forgotten, so that
// no later fatal error names a failure the game went on from.
void TakeFailureReason(char* reason, size_t size);
