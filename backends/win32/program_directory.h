// Where a portable Windows game finds its files: beside its own executable.
#pragma once

namespace win32 {

// When the current directory holds no Bild folder, makes the executable's folder the current directory, so
// that the game started from anywhere reads its files and keeps its ranking beside karvun.exe.
void EnterProgramDirectory();

}  // namespace win32
