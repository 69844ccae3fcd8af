// karvun-soak: the whole game under seeded random keys, every invariant checked after every pass.
// Runs in the current directory, which must hold the game's files (see run_soak.sh).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "backends/headless/headless.h"
#include "draw/sprite.h"
#include "formats/key_script.h"
#include "loop/main_loop.h"
#include "platform/sound.h"
#include "tests/soak/frame_checks.h"
#include "tests/soak/random_player.h"

namespace {

// Plays the game with generated keys and turns a broken rule into a failing exit status. main sets
// up the player, the pass limit and the observers, then hands control to WinMain; from there the
// callbacks do the work, counting sprites and sounds as they happen and, after a pass, checking it
// and choosing the keys for the next one. The callbacks take no context argument, so the state
// they share lives in these globals. Set up everything before WinMain runs; the totals are judged
// after it returns.
RandomPlayer g_player;
FrameChecker g_checker;
SoakTally g_tally;
// Sprites drawn since the last check. AfterPass must clear it, or the counts of successive passes
// would add up.
int32_t g_spritesThisPass = 0;
// Set by AfterShutdown and read by OnExit, to tell an orderly end from an exit inside the game.
bool g_loopEnded = false;
formats::KeyScriptWriter* g_keyWriter = nullptr;  // --write-keys: the keys of every pass, replayable

void CountSprite(int32_t, const draw::RECT&, const draw::RECT&) {
    ++g_spritesThisPass;
}

// Row clears and specials are tallied by the sound they make, not from the game's state; a number
// outside 1 to 5 is not counted.
void CountSound(int32_t number) {
    if (number == 3) ++g_tally.rowClears;
    if (number == 1 || number == 2 || number == 4 || number == 5) ++g_tally.specialsFired;
}

void AfterPass(const FrameView& view) {
    // The check comes first, because the view and the sprite count both belong to the pass just
    // finished.
    if (const char* why = CheckPass(g_checker, view, g_spritesThisPass, g_tally)) {
        std::fprintf(stderr, "karvun-soak: frame %lld: %s\n", static_cast<long long>(g_tally.frames - 1),
                     why);
        // _Exit runs no atexit handlers, so OnExit cannot add a second message to this one.
        std::_Exit(1);
    }
    g_spritesThisPass = 0;
    uint8_t codes[8];
    const int32_t count = NextKeys(g_player, view, codes);
    headless::SetHeldKeysForTest(codes, count);
    // These keys belong to the pass to come: the frame added after the first pass is the second in
    // the script, behind the empty one written by main.
    if (g_keyWriter != nullptr) g_keyWriter->AddFrame(codes, count);
}

void AfterShutdown(const FrameView&) {
    g_loopEnded = true;
}

// A fatal error ends the process from inside the game, before the loop has ended; for the soak that is a
// failure, whatever the status.
void OnExit() {
    if (!g_loopEnded) {
        std::fprintf(stderr,
                     "karvun-soak: the game ended before the run did (a fatal error?) after %lld frames\n",
                     static_cast<long long>(g_tally.frames));
        // Replaces the status the game chose, even 0. Calling exit again from an exit handler
        // would be undefined, hence _Exit.
        std::_Exit(1);
    }
}

bool ParseNumber(const char* text, uint64_t& value) {
    const char* end = text + std::strlen(text);
    // from_chars takes no leading space or sign for an unsigned value and reports overflow through
    // ec. With "12x" it stops at the x, so next differs from end and the text is refused.
    auto [next, ec] = std::from_chars(text, end, value);
    return ec == std::errc{} && next == end && next != text;
}

[[noreturn]] void Usage() {
    std::fprintf(
        stderr,
        "usage: karvun-soak --seed N --frames N [--steer PERCENT] [--expect-events] [--write-keys FILE]\n");
    // Status 2 means the run never started; 1 means that it failed.
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    uint64_t frames = 100000;
    bool expectEvents = false;
    uint64_t steerPercent = 0;
    const char* keysPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last fails the i + 1 test and falls through to
        // Usage.
        if (arg == "--seed" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], seed)) Usage();
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], frames) || frames == 0) Usage();
        } else if (arg == "--steer" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], steerPercent) || steerPercent > 100) Usage();
        } else if (arg == "--write-keys" && i + 1 < argc) {
            keysPath = argv[++i];
        } else if (arg == "--expect-events") {
            expectEvents = true;
        } else {
            Usage();
        }
    }

    SeedPlayer(g_player, seed, static_cast<int32_t>(steerPercent));
    std::FILE* keysFile = nullptr;
    if (keysPath != nullptr) {
        keysFile = std::fopen(keysPath, "wb");
        if (keysFile == nullptr) {
            std::fprintf(stderr, "karvun-soak: cannot write %s\n", keysPath);
            return 2;
        }
        // Static, because g_keyWriter still points to it after this block has ended.
        static formats::KeyScriptWriter writer(keysFile);
        g_keyWriter = &writer;
        // The first pass reads the keyboard before any keys were chosen: it holds none.
        g_keyWriter->AddFrame(nullptr, 0);
    }
    headless::SetPassLimit(static_cast<int64_t>(frames));
    SetDrawSpriteObserver(CountSprite);
    SetSoundObserver(CountSound);
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    // Registered only now, so the earlier exits with status 2 are not reported as a game that
    // ended too soon.
    std::atexit(OnExit);
    WinMain();
    // The writer must be flushed before its file is closed; fclose then reports errors that show
    // only when the last bytes go out.
    if (g_keyWriter != nullptr && (!g_keyWriter->Flush() || std::fclose(keysFile) != 0)) {
        std::fprintf(stderr, "karvun-soak: cannot write %s\n", keysPath);
        return 1;
    }

    std::printf(
        "seed %llu: %lld frames, %lld games, %lld landings, pace events %lld at 60 and %lld at 110, "
        "%lld rows cleared, %lld specials fired, highest pace %d, at most %d sprites in a frame\n",
        static_cast<unsigned long long>(seed), static_cast<long long>(g_tally.frames),
        static_cast<long long>(g_tally.games), static_cast<long long>(g_tally.landings),
        static_cast<long long>(g_tally.paceEvents60), static_cast<long long>(g_tally.paceEvents110),
        static_cast<long long>(g_tally.rowClears), static_cast<long long>(g_tally.specialsFired),
        g_tally.highestPace, g_tally.mostSprites);
    if (const char* why = CheckRunEnd(g_checker, g_tally)) {
        std::fprintf(stderr, "karvun-soak: at the end: %s\n", why);
        return 1;
    }
    // Checks that passed prove little if the keys never got a game going, so such a run fails too.
    if (g_tally.games == 0 || g_tally.landings == 0) {
        std::fprintf(stderr, "karvun-soak: no game was played\n");
        return 1;
    }
    if (expectEvents && (g_tally.paceEvents60 == 0 || g_tally.paceEvents110 == 0)) {
        std::fprintf(stderr, "karvun-soak: the pace events at 60 and 110 were not both reached\n");
        return 1;
    }
    return 0;
}
