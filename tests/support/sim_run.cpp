// The scratch directory, its throwaway assets, one run of karvun-sim and the trace reader.
#include "tests/support/sim_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "tests/support/game_assets.h"

// Turns a test's options into one child process and its output back into checked frames. Run
// builds the arguments and environment, starts the simulator inside the scratch directory and
// collects its exit status and error text, while standard output goes to a file. RunFrames passes
// that file to ReadTrace, which gathers each frame with the sprites after it. The Frame accessors
// decode cells of the board text, and the remaining helpers craft or inspect files.
extern char** environ;

namespace simtest {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The board holds three characters per cell (kind, face, target), column after column of 13 rows:
// cell (2, 5) starts at (2 * 13 + 5) * 3 = 93. The indices are not checked.
int Frame::Kind(int c, int r) const {
    const char k = board[static_cast<size_t>((c * 13 + r) * 3)];
    return k == '.' ? 0 : k - '0';
}
int Frame::Face(int c, int r) const {
    return board[static_cast<size_t>((c * 13 + r) * 3 + 1)] - '0';
}
int Frame::Target(int c, int r) const {
    return board[static_cast<size_t>((c * 13 + r) * 3 + 2)] - '0';
}
// A gap does not end the count: a column filled only at rows 0 and 2 gives 2.
int Frame::Height(int c) const {
    int h = 0;
    for (int r = 0; r < 13; ++r)
        h += Occupied(c, r) ? 1 : 0;
    return h;
}

// {30, {57, 203}} becomes the line "30 57 203"; a Hold without codes gives the count alone.
std::string ScriptText(const std::vector<Hold>& holds) {
    std::string text;
    for (const Hold& h : holds) {
        text += std::to_string(h.count);
        for (int code : h.codes) {
            text += ' ';
            text += std::to_string(code);
        }
        text += "\n";
    }
    return text;
}

std::string RankingFileBytes(uint32_t b0, uint32_t b1, uint32_t b2) {
    const uint32_t best[3] = {b0, b1, b2};
    std::string s = "[Ranking]\r\n";
    // The values are printed as signed, so 4294967295 comes out as -1.
    for (int i = 0; i < 3; ++i)
        s += "ten_" + std::to_string(i + 1) + "=" + std::to_string(static_cast<int32_t>(best[i])) + "\r\n";
    return s;
}

SimDir::SimDir() : scratch_("sim") {
    WriteGameFiles(scratch_.path());
}

void SimDir::WriteBitmap(const std::string& relative, int width, int height) const {
    WriteBytes(relative, BitmapBytes(width, height));
}

void SimDir::WriteBytes(const std::string& relative, const std::string& bytes) const {
    scratch_.Write(relative, bytes);
}

void SimDir::Remove(const std::string& relative) const {
    std::filesystem::remove(File(relative));
}

std::string SimDir::Read(const std::string& relative) const {
    return ReadWhole(File(relative));
}

bool SimDir::Exists(const std::string& relative) const {
    return std::filesystem::exists(File(relative));
}

SimResult SimDir::Run(const SimOptions& options) const {
    std::vector<std::string> args = {KARVUN_SIM_PATH};
    if (options.frames > 0) args.insert(args.end(), {"--frames", std::to_string(options.frames)});
    if (options.keysFromPath) {
        args.insert(args.end(), {"--keys", options.keys});
    } else if (!options.keys.empty()) {
        // The name passed on is relative because the child runs in this directory; a keys.txt from
        // an earlier run is overwritten.
        WriteBytes("keys.txt", options.keys);
        args.insert(args.end(), {"--keys", "keys.txt"});
    }
    if (options.trace) args.push_back("--trace");
    if (options.sprites) args.push_back("--sprites");
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    std::vector<std::string> env;
    std::vector<std::string> replaced = {"KARVUN_HEADLESS_FAIL=", "KARVUN_LOST_PRESENTS="};
    // The '=' stays in the prefix so that only the whole name matches; an entry must have one, as
    // an empty prefix would match every variable.
    for (const std::string& e : options.environment)
        replaced.push_back(e.substr(0, e.find('=') + 1));
    for (char** e = environ; *e != nullptr; ++e) {
        bool keep = true;
        for (const std::string& name : replaced)
            keep = keep && std::strncmp(*e, name.c_str(), name.size()) != 0;
        if (keep) env.emplace_back(*e);
    }
    if (!options.failing.empty()) env.push_back("KARVUN_HEADLESS_FAIL=" + options.failing);
    if (!options.lostPresents.empty()) env.push_back("KARVUN_LOST_PRESENTS=" + options.lostPresents);
    env.insert(env.end(), options.environment.begin(), options.environment.end());

    // Everything the child needs is built before the fork.
    std::vector<char*> argv;
    // argv and envp point into the strings of args and env, which must not change or grow from
    // here on.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    SimResult result;
    result.stdoutPath = path() + "/.stdout";
    const std::string errPath = path() + "/.stderr";

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = open(result.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stdio buffers copied from the test process, which exit
        // would run and flush a second time.
        if (out < 0 || err < 0 || chdir(path().c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (!options.stdinPath.empty()) {
            // Opened after chdir, so a relative path is resolved in the scratch directory.
            const int in = open(options.stdinPath.c_str(), O_RDONLY);
            if (in < 0 || dup2(in, 0) < 0) _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
    // Death by a signal gives -1; 127 can mean that the child failed before or at execve.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadWhole(errPath);
    return result;
}

std::vector<Frame> SimDir::RunFrames(const SimOptions& options, SimResult* resultOut) const {
    SimResult result = Run(options);
    std::vector<Frame> frames;
    result.end = ReadTrace(result.stdoutPath, [&frames](const Frame& f) { frames.push_back(f); });
    if (resultOut != nullptr) *resultOut = result;
    return frames;
}

// A frame is handed over late because its sprite lines follow it: it waits in pending until the
// next frame line, the end line or the end of the file. The lines frame A, sprite, sprite, frame
// B, end thus call onFrame with A and two sprites, then with B and none. A misplaced or unreadable
// line throws, after earlier frames may already have been delivered.
EndLine ReadTrace(const std::string& path, const std::function<void(const Frame&)>& onFrame) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::string why;
    Frame pending;
    bool havePending = false;
    EndLine end;
    while (std::getline(in, line)) {
        if (end.present) throw std::runtime_error("output after the end line: " + line);
        switch (trace::KindOf(line)) {
            case trace::LineKind::Sprite: {
                if (!havePending) throw std::runtime_error("sprite line before any frame");
                Sprite sprite;
                if (!trace::ReadSpriteLine(line, sprite, why)) throw std::runtime_error(why + ": " + line);
                pending.sprites.push_back(sprite);
                break;
            }
            case trace::LineKind::End:
                if (havePending) onFrame(pending);
                // Keeps the call after the loop from delivering the last frame twice.
                havePending = false;
                if (!trace::ReadEndLine(line, end, why)) throw std::runtime_error(why + ": " + line);
                break;
            case trace::LineKind::Frame:
            case trace::LineKind::Blank:
                if (havePending) onFrame(pending);
                pending = Frame{};
                if (!trace::ReadFrameLine(line, pending, why)) throw std::runtime_error(why + ": " + line);
                havePending = true;
                break;
        }
    }
    // Output that stops before an end line still yields its last frame; the returned end is then
    // as constructed.
    if (havePending) onFrame(pending);
    return end;
}

}  // namespace simtest
