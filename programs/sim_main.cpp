// karvun-sim: the whole game, frame by frame, without a window, driven by a key script and traced to stdout.
// Options:
//   --frames N    the window reports that it was closed once N passes have begun (default: the whole key
//                 script, or 3600 without one)
//   --keys FILE   the key script (platform/headless/key_script.h), "-" for stdin; without it no key is held
//   --trace       a frame line per pass on stdout, and the end line (programs/trace_format.h)
//   --sprites     with --trace, the sprite lines of each pass too
//   --daily[=YYYY-MM-DD]  the first game started is today's game of that day (today by the clock, in UTC);
//                 a key script whose head names a day ("# day YYYY-MM-DD") plays that day the same way
//   --check FILE  replays the recording in FILE and prints its day, frames, landings and the score it earns,
//                 instead of the end line; the ranking is kept in memory, so no file is touched
//   --data DIR    the directory that holds Bild/ and Ton/; without it the current directory when it holds
//                 them, else the installed data found from the executable (where the system tells it)
// The ranking file is always ./Karvun.dat, made only once the run has started (a start that fails leaves
// none behind).
// KARVUN_HEADLESS_FAIL in the environment names primitives that fail (platform/headless/headless.h);
// KARVUN_LOST_PRESENTS=FIRST,COUNT makes those presents report a lost device (platform/lost_presents.h).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#ifdef __EMSCRIPTEN__
#include <sys/stat.h>
#endif

#include "backends/headless/headless.h"
#include "draw/sprite.h"
#include "formats/trace_format.h"
#include "game/random.h"
#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/daily_game.h"
#include "modern/daily_recording.h"
#include "platform/host_path.h"
#include "platform/lost_presents.h"
#include "platform/sound.h"

namespace {

constexpr int32_t kMaxSpritesKept = 1024;  // a frame draws at most 281
constexpr int32_t kMaxSoundsKept = 256;

bool g_trace = false;
bool g_sprites = false;
int64_t g_passes = 0;
trace::SpriteLine g_spriteLines[kMaxSpritesKept];
int32_t g_spriteCount = 0;
char g_sounds[kMaxSoundsKept];
int32_t g_soundCount = 0;
// Reused for every pass: its strings keep their room, so a pass allocates nothing.
trace::FrameLine g_frameLine;
char g_lineText[trace::kMaxLineChars];

void RecordSprite(int32_t texture, const draw::RECT& source, const draw::RECT& destination) {
    if (g_spriteCount < kMaxSpritesKept) {
        g_spriteLines[g_spriteCount] = {texture,
                                        source.left,
                                        source.top,
                                        source.right - source.left,
                                        source.bottom - source.top,
                                        destination.left,
                                        destination.top};
    }
    ++g_spriteCount;
}

void RecordSound(int32_t number) {
    // Only the rules play sounds, always 0 to 7.
    if (g_soundCount < kMaxSoundsKept)
        g_sounds[g_soundCount] = number >= 0 && number <= 9 ? static_cast<char>('0' + number) : '?';
    ++g_soundCount;
}

void Print(const char* end) {
    std::fwrite(g_lineText, 1, static_cast<size_t>(end - g_lineText), stdout);
}

void PrintTrace(const FrameView& view) {
    const Board& b = view.board;
    trace::FrameLine& f = g_frameLine;
    f.frame = g_passes;
    f.state = view.state;
    f.current = view.ranking.current;
    f.pending = b.pendingScore;
    f.pace = b.pace;
    f.column = b.pieceColumn;
    f.row = b.pieceRow;
    f.piece = b.pieceColour;
    f.next = b.nextColour;
    f.afterNext = b.afterNextColour;
    f.fallCounter = ruleCounters.fallCounter;
    f.flipCounter = ruleCounters.flipCounter;
    f.gravityCounter = ruleCounters.gravityCounter;
    f.landingCounter = ruleCounters.landingCounter;
    f.eventCounter = ruleCounters.eventCounter;
    f.titleCounter = view.titleCounter;
    f.draws = static_cast<int64_t>(RandDrawCount());
    f.sounds.assign(g_sounds,
                    static_cast<size_t>(g_soundCount < kMaxSoundsKept ? g_soundCount : kMaxSoundsKept));
    for (int32_t i = 0; i < 3; ++i)
        f.best[i] = view.ranking.best[i];
    trace::SetBoard(f.board, b.kind, b.face, b.target);
    Print(trace::WriteFrameLine(g_lineText, f));
    if (!g_sprites) return;
    for (int32_t i = 0; i < g_spriteCount && i < kMaxSpritesKept; ++i)
        Print(trace::WriteSpriteLine(g_lineText, g_spriteLines[i]));
}

// Today's game, when one is played: its day, and its score and landings once it has ended.
std::optional<daily::Day> g_day;
bool g_dailyEnded = false;
int32_t g_dailyScore = 0;
int32_t g_dailyLandings = 0;
bool g_check = false;

void AfterPass(const FrameView& view) {
    if (g_day && modern::NoteDailyPass(view.state) == modern::DailyPass::Ended && !g_dailyEnded) {
        g_dailyEnded = true;
        g_dailyScore = view.ranking.current;
        g_dailyLandings = ruleCounters.landingCounter;
    }
    if (g_trace) PrintTrace(view);
    ++g_passes;
    g_spriteCount = 0;
    g_soundCount = 0;
}

// What --check prints: the game a recording holds, as the replay earned it.
void PrintCheck(const char* path, const FrameView& view) {
    const bool ended = g_day && g_dailyEnded;
    const int32_t score = ended ? g_dailyScore : view.ranking.current;
    const int32_t landings = ended ? g_dailyLandings : ruleCounters.landingCounter;
    const std::string day = g_day ? daily::DayText(*g_day) : std::string("none");
    std::printf("%s: day %s, %lld frames, %d landings, score %d\n", path, day.c_str(),
                static_cast<long long>(g_passes), landings, score);
}

const char* g_checkPath = nullptr;

void AfterShutdown(const FrameView& view) {
    if (g_check) {
        PrintCheck(g_checkPath, view);
        return;
    }
    trace::EndLine end;
    end.frames = g_passes;
    end.state = view.state;
    end.current = view.ranking.current;
    for (int32_t i = 0; i < 3; ++i)
        end.best[i] = view.ranking.best[i];
    end.landings = ruleCounters.landingCounter;
    end.draws = static_cast<int64_t>(RandDrawCount());
    Print(trace::WriteEndLine(g_lineText, end));
    // With the lost-picture switch on, what became of the presents, for its tests.
    if (LostPresentsFromEnvironment().count > 0) {
        const headless::PresentCounts presents = headless::PresentsSoFar();
        std::fprintf(stderr, "karvun-sim: %lld presents, %lld shown\n",
                     static_cast<long long>(presents.presents), static_cast<long long>(presents.shown));
    }
}

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr,
                 "karvun-sim: %s\nusage: karvun-sim [--frames N] [--keys FILE|-] [--trace [--sprites]] "
                 "[--daily[=YYYY-MM-DD]] [--data DIR]\n       karvun-sim --check FILE [--data DIR]\n",
                 why);
    std::exit(2);
}

bool HoldsGameFiles(const std::filesystem::path& directory) {
    std::error_code ignored;
    return std::filesystem::is_directory(directory / "Bild", ignored) &&
           std::filesystem::is_directory(directory / "Ton", ignored);
}

// The installed data as the installed executable sees it; empty where the system does not say where the
// executable is.
std::string InstalledData() {
#ifdef KARVUN_DATA_FROM_EXECUTABLE
    std::error_code failed;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    std::string data = (executable.parent_path() / KARVUN_DATA_FROM_EXECUTABLE).lexically_normal().string();
    if (data.size() > 1 && data.back() == '/') data.pop_back();
    return data;
#else
    return {};
#endif
}

// Where the game's files are read, and the line said before the game's message when one is missing there.
void ChooseDataDirectory(const char* dataOption) {
    static std::string directory;
    static std::string reason;
    if (dataOption != nullptr) {
        directory = dataOption;
        reason = "karvun-sim: the game's files are looked for in " + directory + ", named by --data";
        SetDataRoot(directory.c_str(), reason.c_str());
        return;
    }
    if (HoldsGameFiles(".")) return;  // the simulator's own form: the files where it runs, as ever
    directory = InstalledData();
    if (!directory.empty() && HoldsGameFiles(directory)) {
        reason = "karvun-sim: the game's files are looked for in " + directory +
                 ", the installed data, as the current directory holds no Bild/ and Ton/";
        SetDataRoot(directory.c_str(), reason.c_str());
        return;
    }
    reason = "karvun-sim: the current directory holds no Bild/ and Ton/" +
             (directory.empty() ? std::string() : ", and neither does the installed data in " + directory) +
             "; start karvun-sim in the game's directory, or name it with --data DIR";
    SetDataRoot(nullptr, reason.c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // The WebAssembly runtime starts with the umask 0777: a new ranking file would get mode 000 and could
    // not be read back.
    umask(022);
#endif
    int64_t frames = 0;  // none given: the script's length, or 3600
    const char* keysPath = nullptr;
    bool dailyAsked = false;
    std::string dailyText;             // --daily=DATE; empty: today
    const char* dataOption = nullptr;  // --data DIR
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames") {
            if (++i == argc) Usage("--frames needs a number");
            const char* text = argv[i];
            auto [end, ec] = std::from_chars(text, text + std::strlen(text), frames);
            if (ec != std::errc{} || *end != '\0' || frames < 1)
                Usage("--frames needs a whole number from 1 up");
        } else if (arg == "--keys") {
            if (++i == argc) Usage("--keys needs a file");
            keysPath = argv[i];
        } else if (arg == "--trace") {
            g_trace = true;
        } else if (arg == "--sprites") {
            g_sprites = true;
        } else if (arg == "--daily" || arg.starts_with("--daily=")) {
            dailyAsked = true;
            if (arg == "--daily=") Usage("--daily= needs a day, YYYY-MM-DD");
            if (arg.size() > 7) dailyText = arg.substr(8);
        } else if (arg == "--data") {
            if (++i == argc) Usage("--data needs a directory");
            dataOption = argv[i];
        } else if (arg == "--check") {
            if (++i == argc) Usage("--check needs a file");
            g_check = true;
            g_checkPath = keysPath = argv[i];
        } else {
            Usage(("unknown option " + arg).c_str());
        }
    }

    static headless::KeyScript script;
    std::string text;
    if (keysPath != nullptr) {
        std::string error;
        if (!headless::ReadKeyScriptFile(keysPath, text, error)) {
            std::fprintf(stderr, "karvun-sim: %s\n", error.c_str());
            return 2;
        }
        if (!headless::ParseKeyScript(text, script, error)) {
            std::fprintf(stderr, "karvun-sim: %s: %s\n", keysPath, error.c_str());
            return 2;
        }
        headless::SetKeyScript(&script);
    }
    if (g_check && (g_trace || dailyAsked || frames != 0)) Usage("--check takes no other option");
    if (g_check && script.SegmentCount() == 0) {
        std::fprintf(stderr, "karvun-sim: %s: the recording holds no frame\n", keysPath);
        return 2;
    }
    // The day: --daily's, or the one the script's head names.
    daily::Day today;
    std::string clockWhy;
    const bool haveToday = modern::TodayByClock(today, clockWhy);
    if (keysPath != nullptr) {
        std::string why;
        if (!modern::RecordedDay(text, script.EndFrame(), haveToday ? &today : nullptr, g_day, why)) {
            std::fprintf(stderr, "karvun-sim: %s: %s; nothing was played\n", keysPath, why.c_str());
            return 2;
        }
    }
    if (dailyAsked) {
        if (!haveToday) {
            std::fprintf(stderr, "karvun-sim: no today's game: %s\n", clockWhy.c_str());
            return 2;
        }
        daily::Day day = today;
        std::string why;
        if (!dailyText.empty() && !modern::ChosenDay(dailyText, today, day, why)) {
            std::fprintf(stderr, "karvun-sim: --daily: %s\n", why.c_str());
            return 2;
        }
        if (g_day && !(*g_day == day)) {
            std::fprintf(stderr, "karvun-sim: --daily names %s, but %s plays %s\n",
                         daily::DayText(day).c_str(), keysPath, daily::DayText(*g_day).c_str());
            return 2;
        }
        g_day = day;
    }
    if (g_day) {
        modern::UseDailyDay(*g_day);
        modern::ArmDailyGame(false);
        SetNewGameHook(modern::AtNewGame);
    }
    // A check earns the score in a ranking of its own, kept in memory: no file of the player's is touched.
    if (g_check) KeepRankingInMemory(std::string());
    ChooseDataDirectory(dataOption);
    // A missing ranking file is made once the window, the sounds and the atlases are there, as the game does.
    MakeRankingFileOnceStarted(true);
    if (frames == 0) frames = script.EndFrame() > 0 ? script.EndFrame() : 3600;

#ifdef _WIN32
    // The trace and the messages are the same bytes as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    headless::SetPassLimit(frames);
    headless::SetFailingPrimitives(std::getenv("KARVUN_HEADLESS_FAIL"));
    headless::SetLostPresents(LostPresentsFromEnvironment());
    if (g_trace && g_sprites) SetDrawSpriteObserver(RecordSprite);
    if (g_trace) SetSoundObserver(RecordSound);
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    return WinMain();
}
