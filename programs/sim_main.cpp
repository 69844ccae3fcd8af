// karvun-sim: the whole game, frame by frame, without a window, driven by a key script and traced to stdout.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "draw/sprite.h"
#include "game/main_loop.h"
#include "game/random.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"

namespace {

struct SpriteCall {
    int32_t texture;
    RECT source;
    RECT destination;
};

constexpr int32_t kMaxSpritesKept = 1024;  // a frame draws at most 281
constexpr int32_t kMaxSoundsKept = 256;

bool g_trace = false;
bool g_sprites = false;
int64_t g_passes = 0;
SpriteCall g_spriteCalls[kMaxSpritesKept];
int32_t g_spriteCount = 0;
char g_sounds[kMaxSoundsKept];
int32_t g_soundCount = 0;

void RecordSprite(int32_t texture, const RECT& source, const RECT& destination) {
    if (g_spriteCount < kMaxSpritesKept) g_spriteCalls[g_spriteCount] = {texture, source, destination};
    ++g_spriteCount;
}

void RecordSound(int32_t number) {
    // Only the rules play sounds, always 0 to 7.
    if (g_soundCount < kMaxSoundsKept)
        g_sounds[g_soundCount] = number >= 0 && number <= 9 ? static_cast<char>('0' + number) : '?';
    ++g_soundCount;
}

// A small writer into one line buffer; the trace can run to millions of lines.
struct Line {
    char text[1024];
    size_t size = 0;
    void Put(char c) { text[size++] = c; }
    void Put(const char* s) {
        while (*s != '\0')
            Put(*s++);
    }
    void Num(int64_t v) {
        size = static_cast<size_t>(std::to_chars(text + size, text + sizeof text, v).ptr - text);
    }
    void Write() { std::fwrite(text, 1, size, stdout); }
};

void PrintTrace(const FrameView& view) {
    const Board& b = view.board;
    Line line;
    line.Num(g_passes);
    line.Put(' ');
    line.Num(view.state);
    line.Put(' ');
    line.Num(view.ranking.current);
    line.Put(' ');
    line.Num(b.pendingScore);
    line.Put(' ');
    line.Num(b.pace);
    line.Put(' ');
    line.Num(b.pieceColumn);
    line.Put(' ');
    line.Num(b.pieceRow);
    line.Put(' ');
    line.Num(b.pieceColour);
    line.Num(b.nextColour);
    line.Num(b.afterNextColour);
    line.Put(' ');
    const int32_t counters[6] = {fallCounter,    flipCounter,  gravityCounter,
                                 landingCounter, eventCounter, view.titleCounter};
    for (int32_t i = 0; i < 6; ++i) {
        if (i > 0) line.Put(',');
        line.Num(counters[i]);
    }
    line.Put(' ');
    line.Num(static_cast<int64_t>(RandDrawCount()));
    line.Put(' ');
    if (g_soundCount == 0) line.Put('-');
    for (int32_t i = 0; i < g_soundCount && i < kMaxSoundsKept; ++i)
        line.Put(g_sounds[i]);
    line.Put(' ');
    for (int32_t i = 0; i < 3; ++i) {
        if (i > 0) line.Put(',');
        line.Num(view.ranking.best[i]);
    }
    line.Put(' ');
    for (int32_t i = 0; i < kCells; ++i) {
        if (b.kind[i] == Empty) {
            line.Put("...");
        } else {
            line.Num(b.kind[i]);
            line.Num(b.face[i]);
            line.Num(b.target[i]);
        }
    }
    line.Put('\n');
    line.Write();
    if (!g_sprites) return;
    for (int32_t i = 0; i < g_spriteCount && i < kMaxSpritesKept; ++i) {
        const SpriteCall& s = g_spriteCalls[i];
        Line sprite;
        sprite.Put("D ");
        const int64_t fields[7] = {s.texture,
                                   s.source.left,
                                   s.source.top,
                                   s.source.right - s.source.left,
                                   s.source.bottom - s.source.top,
                                   s.destination.left,
                                   s.destination.top};
        for (int32_t f = 0; f < 7; ++f) {
            if (f > 0) sprite.Put(' ');
            sprite.Num(fields[f]);
        }
        sprite.Put('\n');
        sprite.Write();
    }
}

void AfterPass(const FrameView& view) {
    if (g_trace) PrintTrace(view);
    ++g_passes;
    g_spriteCount = 0;
    g_soundCount = 0;
}

void AfterShutdown(const FrameView& view) {
    std::printf("end %lld %d %d %u,%u,%u %d %llu\n", static_cast<long long>(g_passes), view.state,
                view.ranking.current, view.ranking.best[0], view.ranking.best[1], view.ranking.best[2],
                landingCounter, static_cast<unsigned long long>(RandDrawCount()));
}

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr,
                 "karvun-sim: %s\nusage: karvun-sim [--frames N] [--keys FILE|-] [--trace] [--sprites]\n",
                 why);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int64_t frames = 3600;
    const char* keysPath = nullptr;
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
        } else {
            Usage(("unknown option " + arg).c_str());
        }
    }

    static headless::KeyScript script;
    if (keysPath != nullptr) {
        std::string text;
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

#ifdef _WIN32
    // The trace and the messages are the same bytes as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    headless::SetPassLimit(frames);
    headless::SetFailingPrimitives(std::getenv("KARVUN_HEADLESS_FAIL"));
    if (g_trace && g_sprites) SetDrawSpriteObserver(RecordSprite);
    if (g_trace) SetSoundObserver(RecordSound);
    LoopObserver observer;
    observer.afterPass = AfterPass;
    observer.afterShutdown = AfterShutdown;
    SetLoopObserver(observer);
    return WinMain();
}
