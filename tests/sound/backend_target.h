// The mix through a back end: its sound primitives (platform/backend.h, platform/players.h) on a mix opened
// without a device, and the function its sound device calls for the output.
#pragma once

#include <vector>

#include "platform/backend.h"
#include "tests/sound/mix_scenario.h"

namespace mixtest {

class BackendTarget : public MixTarget {
public:
    using Open = backend::Performance* (*)();
    using Feed = void (*)(int16_t* out, size_t frames);
    BackendTarget(Open open, Feed feed, size_t block);
    ~BackendTarget() override;
    bool Load(const std::string& path) override;
    void Play(size_t number) override;
    void Gain(float gain) override;
    void Hold(bool held) override;
    void Take(int16_t* out, size_t frames) override;
    size_t Block() const override { return block_; }

private:
    backend::Performance* performance_;
    backend::Loader* loader_;
    Feed feed_;
    size_t block_;
    std::vector<backend::Sound*> sounds_;
};

// The mixdown programs' main: renders the mix on target and writes it to OUT; with REFERENCE, a mix another
// system wrote, compares the two and fails when a sample differs by more than one step.
// Usage: karvun-mixdown ASSETS_DIR OUT.raw [REFERENCE.raw]
int MixdownMain(int argc, char** argv, MixTarget& target);

}  // namespace mixtest
