// What karvun.exe learns from Windows before the game starts: its command line, its folder and whether it
// may write there, the player's application data, and a box for what it has to say.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace win32 {

// The command line as UTF-8 arguments, the program's name first (GetCommandLineW, CommandLineToArgvW).
std::vector<std::string> Arguments();

// When the current directory holds no Bild folder, makes the executable's folder the current directory, so
// that the game started from anywhere reads its files and keeps its ranking beside karvun.exe.
void EnterProgramDirectory();

// A path as the player typed it, made whole from the current directory (GetFullPathNameW), UTF-8; the path
// itself when Windows cannot make it whole.
std::string FullPath(const std::string& path);
// The current directory, UTF-8, without a trailing '\'.
std::string CurrentFolder();
// _wfopen of a UTF-8 path, mode as fopen's ("rb", "wb").
std::FILE* OpenFile(const std::string& path, const char* mode);

// Whether a file can be made in the current directory (tried with a file deleted at once).
bool CurrentFolderWritable();
// Whether the current directory holds a file of that name.
bool FileHere(const char* name);
// The player's roaming application data (FOLDERID_RoamingAppData, else %APPDATA%), UTF-8; empty when
// unknown.
std::string RoamingAppData();
// Makes the folder (UTF-8) when it does not exist; false with Windows' error code otherwise.
bool MakeFolder(const std::string& path, unsigned long& error);

// A box for what the player asked for (--help, --version) with the information icon, or for a problem
// (a bad option, a save that failed) with the warning icon; one OK button.
void ShowInformation(const char* text, const char* caption, bool problem = false);

}  // namespace win32
