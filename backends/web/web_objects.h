// The records behind the web back end's handles, shared by its window, picture, keyboard and sound files.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/mix_stream.h"

namespace backend {

struct Window {
    bool open = false;
};
struct Video {
    bool held = false;
};
struct Device {
    bool open = false;
};
struct SpriteBatch {};
struct Texture {
    int32_t id = 0;  // the page's canvas holding the atlas
};
struct Input {};
struct Keyboard {};
struct Performance {
    bool open = false;
};
struct Loader {};
struct Sound {
    mixing::LoadedSound loaded;
};

// Frames begun (each BeginScene), so that a key script's frames count as the simulator's do.
int64_t FramesBegun();

}  // namespace backend
