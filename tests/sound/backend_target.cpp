// The back end's side of the mix's script, and the mixdown programs' common main.
#include "tests/sound/backend_target.h"

#include <cstdio>
#include <string>

#include "platform/players.h"

namespace mixtest {

// Maps the script's calls onto a back end's sound functions, and renders, writes and optionally
// compares the mix for the mixdown programs. Effects go in through the performance opened here,
// while output is pulled through the feed function, as a device would do it. Loading order gives
// the effects their numbers, so Load must come before Play.
BackendTarget::BackendTarget(Open open, Feed feed, size_t block)
    : performance_(open()), loader_(backend::CreateLoader()), feed_(feed), block_(block) {}

BackendTarget::~BackendTarget() {
    // Playback stops before the sounds are released, and the loader and the performance go last,
    // since the sounds were made with them.
    backend::StopAllSounds(performance_);
    for (backend::Sound* sound : sounds_)
        backend::ReleaseSound(sound);
    backend::ReleaseLoader(loader_);
    backend::CloseDownPerformance(performance_);
}

bool BackendTarget::Load(const std::string& path) {
    backend::Sound* sound = backend::LoadSound(loader_, path.c_str());
    // The steps run in this order and stop at the first failure. A sound enters sounds_ only when
    // they have all succeeded, so a failed load uses up no number.
    if (sound == nullptr || !backend::CreateAudioPath(performance_, sound) ||
        !backend::DownloadSound(performance_, sound)) {
        backend::ReleaseSound(sound);
        return false;
    }
    sounds_.push_back(sound);
    return true;
}

void BackendTarget::Play(size_t number) {
    // number must be below the count of loaded effects. A refused start is only reported; the mix
    // goes on without that effect.
    if (!backend::StartSound(performance_, sounds_[number]))
        std::fprintf(stderr, "effect %zu refused\n", number);
}

void BackendTarget::Gain(float gain) {
    backend::SetMasterGain(gain);
}

void BackendTarget::Hold(bool held) {
    backend::HoldSounds(held);
}

void BackendTarget::Take(int16_t* out, size_t frames) {
    feed_(out, frames);
}

int MixdownMain(int argc, char** argv, MixTarget& target) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: karvun-mixdown ASSETS_DIR OUT.raw [REFERENCE.raw]\n");
        return 2;
    }
    std::string error;
    const std::vector<int16_t> mix = RenderScenario(target, argv[1], error);
    if (mix.empty()) {
        std::fprintf(stderr, "karvun-mixdown: %s\n", error.c_str());
        return 1;
    }
    if (!WriteRaw(argv[2], mix)) {
        std::fprintf(stderr, "karvun-mixdown: %s cannot be written\n", argv[2]);
        return 1;
    }
    const MixShape shape = ShapeOf(mix);
    std::printf("mix: peak %d, %d while held, %.1f %% of samples sounding\n", shape.peak, shape.heldPeak,
                100.0 * shape.sounding);
    if (argc == 3) return 0;
    std::vector<int16_t> reference;
    if (!ReadRaw(argv[3], reference)) {
        std::fprintf(stderr, "karvun-mixdown: %s cannot be read\n", argv[3]);
        return 1;
    }
    const Difference difference = Compare(mix, reference);
    std::printf("against %s: largest difference %d, %zu of %zu samples differ\n", argv[3], difference.largest,
                difference.differing, mix.size());
    // One step of difference is allowed for rounding. Mixes of unequal length fail as well,
    // because Compare gives them 65536.
    return difference.largest <= 1 ? 0 : 1;
}

}  // namespace mixtest
