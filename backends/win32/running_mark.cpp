// The running game's mark: a named mutex held for the whole run.
#include "backends/win32/running_mark.h"

#include <windows.h>

namespace win32 {

void HoldRunningMark() {
    // Never closed: the handle lives as long as the process. Only its existence counts, never its owner,
    // so a second copy of the game holds it too; where it cannot be made, the game runs unmarked.
    static const HANDLE mark = CreateMutexW(nullptr, FALSE, kRunningMarkName);
    (void)mark;
}

}  // namespace win32
