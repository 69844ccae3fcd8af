// The mix through the function the page's worklet takes its samples from, against the Linux mixdown.
#include <sys/stat.h>

#include "backends/web/sound_web.h"
#include "tests/sound/backend_target.h"

int main(int argc, char** argv) {
    umask(022);  // emscripten starts with 0777: the mix's file would be unreadable
    // The page takes at most 1024 frames at a time.
    mixtest::BackendTarget target(backend::OpenMixWithoutDevice, backend::FeedPage, 1024);
    return mixtest::MixdownMain(argc, argv, target);
}
