// The mix through SDL's audio callback, for the other systems' mixdowns to be compared with.
#include <SDL.h>

#include "backends/sdl/players_sdl.h"
#include "tests/sound/backend_target.h"

namespace {

void Feed(int16_t* out, size_t frames) {
    backend::FeedAudioDevice(nullptr, reinterpret_cast<Uint8*>(out), static_cast<int>(frames * 4));
}

}  // namespace

int main(int argc, char** argv) {
    mixtest::BackendTarget target(backend::OpenMixWithoutDevice, Feed, 1024);
    return mixtest::MixdownMain(argc, argv, target);
}
