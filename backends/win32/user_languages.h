// The languages the Windows user chose for the system's own texts, best first.
#pragma once

#include <string>
#include <vector>

namespace win32 {

// Their names ("ja-JP", "de-DE"), as the user's UI languages list them; empty when Windows names none.
std::vector<std::string> UserLanguages();

}  // namespace win32
