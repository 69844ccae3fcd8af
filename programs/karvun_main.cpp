// The game's executable: the command line, then the SDL back end under the game's own entry function.
#include <cstdio>

#include "game/main_loop.h"
#include "platform/host_path.h"
#include "programs/command_line.h"
#include "programs/replays.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    std::fputs(line.output.c_str(), stdout);
    std::fputs(line.error.c_str(), stderr);
    if (!line.run) return line.exitStatus;
    if (line.options.dataDir != nullptr) SetDataRoot(line.options.dataDir);
    if (!StartReplays({line.options.recordPath, line.options.replayPath, line.options.verbose})) return 2;
    const int status = WinMain();
    return FinishReplays() ? status : 1;
}
