// The mix through the DirectSound feeder's function, against the Linux mixdown.
#include "backends/win32/sound_win32.h"
#include "tests/sound/backend_target.h"

int main(int argc, char** argv) {
    // The feeder's largest block.
    mixtest::BackendTarget target(backend::OpenMixWithoutDevice, backend::FeedStream, 512);
    return mixtest::MixdownMain(argc, argv, target);
}
