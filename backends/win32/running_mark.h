// The mark of a running game that the installer and the uninstaller look for before they touch its files.
#pragma once

namespace win32 {

// The name of the mark: a named mutex in the player's session, which the installer opens by this name.
inline constexpr const wchar_t* kRunningMarkName = L"Local\\Karvun.Running";

// Holds the mark until the process ends (Windows lets it go then, however the process ends).
void HoldRunningMark();

}  // namespace win32
