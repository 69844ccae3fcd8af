// The game's Windows executable: the Win32 back end under the game's own entry function, from the folder
// that holds the game's files.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "backends/win32/program_directory.h"
#include "loop/main_loop.h"

int main() {
    // A fatal message goes to stderr as on Linux, byte for byte: no CR before its LF.
    _setmode(_fileno(stderr), _O_BINARY);
    win32::EnterProgramDirectory();
    return WinMain();
}
