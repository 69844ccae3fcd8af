// Running karvun-sim in a scratch directory with throwaway assets, and reading its trace back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/trace_format.h"
#include "tests/support/scratch_dir.h"

namespace simtest {

// Scan codes the scripts use.
constexpr int kSpace = 57;
constexpr int kEscape = 1;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kDown = 208;

// Game states as the trace prints them.
enum TraceState { kTitle = 0, kFalling = 1, kFlipping = 2, kSettling = 3, kEvent = 4 };

using Sprite = trace::SpriteLine;

// One "--trace" frame line: the state after the pass, and the sprites of that pass with "--sprites".
struct Frame : trace::FrameLine {
    std::vector<Sprite> sprites;

    int Kind(int c, int r) const;  // 0 for Empty
    int Face(int c, int r) const;
    int Target(int c, int r) const;
    bool Occupied(int c, int r) const { return Kind(c, r) != 0; }
    int Height(int c) const;  // occupied cells of a column
};

using EndLine = trace::EndLine;

struct SimResult {
    int exitStatus = -1;  // -1: the process did not exit normally
    std::string stdoutPath;
    std::string err;
    EndLine end;
};

// One key-script instruction: hold these codes during the next count frames.
struct Hold {
    int64_t count;
    std::vector<int> codes;
};
std::string ScriptText(const std::vector<Hold>& holds);

struct SimOptions {
    int64_t frames = 3600;  // 0: no --frames
    std::string keys;       // script text; empty: no --keys
    bool trace = true;
    bool sprites = false;
    std::string failing;                   // KARVUN_HEADLESS_FAIL; empty: unset
    std::string lostPresents;              // KARVUN_LOST_PRESENTS; empty: unset
    std::vector<std::string> environment;  // NAME=VALUE, in place of the test's own NAME
    std::vector<std::string> extraArgs;    // appended after the usual options
    bool keysFromPath = false;             // keys holds a path to pass as it is
    std::string stdinPath;                 // the simulator's standard input; empty: the test's own
};

// A scratch directory with every game file, valid and throwaway; removed on destruction.
class SimDir {
public:
    SimDir();
    SimDir(const SimDir&) = delete;
    SimDir& operator=(const SimDir&) = delete;

    const std::string& path() const { return scratch_.path(); }
    std::string File(const std::string& relative) const { return scratch_.File(relative); }

    // Replace one asset (relative name with '/') with a bitmap of the given size, or with raw bytes.
    void WriteBitmap(const std::string& relative, int width, int height) const;
    void WriteBytes(const std::string& relative, const std::string& bytes) const;
    void Remove(const std::string& relative) const;
    std::string Read(const std::string& relative) const;  // empty when missing
    bool Exists(const std::string& relative) const;

    SimResult Run(const SimOptions& options) const;

    // Runs with --trace and keeps every frame (sprites too when asked).
    std::vector<Frame> RunFrames(const SimOptions& options, SimResult* result = nullptr) const;

private:
    ScratchDir scratch_;
};

// Reads a trace file line by line; the callback sees each frame with its sprites. Returns the end line.
EndLine ReadTrace(const std::string& path, const std::function<void(const Frame&)>& onFrame);

// The ranking file as the game writes it.
std::string RankingFileBytes(uint32_t b0, uint32_t b1, uint32_t b2);

}  // namespace simtest
