// Reading a recording with the key script's one reader and parser.
#include "modern/replay_file.h"

int64_t LoadReplay(const char* path, headless::KeyScript& script, std::string& error) {
    std::string text;
    if (!headless::ReadKeyScriptFile(path, text, error)) return 0;
    std::string why;
    if (!headless::ParseKeyScript(text, script, why)) {
        error = std::string(path) + ": " + why;
        return 0;
    }
    if (script.SegmentCount() == 0) {
        error = std::string(path) + ": the recording holds no frame";
        return 0;
    }
    return script.EndFrame();
}
