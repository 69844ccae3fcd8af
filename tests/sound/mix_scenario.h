// One mix of the game's effects, the same on every back end: effects started alone, twice in one frame and
// all at once (the limiter at work), the more sounds over them, volume changes, a pause and its end. Rendered
// through a back end's own path (the functions its sound device calls) and through the shared mixer alone,
// the samples must agree within one step of 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mixtest {

// The mix's length: five seconds at 44.1 kHz, stereo.
constexpr size_t kFrames = 220500;

// Where the samples come from: the calls a game makes, and the device's side that takes the output.
class MixTarget {
public:
    virtual ~MixTarget() = default;
    // Loads the effect at path as the next number; false when it cannot be used.
    virtual bool Load(const std::string& path) = 0;
    virtual void Play(size_t number) = 0;
    virtual void Gain(float gain) = 0;
    virtual void Hold(bool held) = 0;
    // The next frames of output, as the device takes them, stereo interleaved.
    virtual void Take(int16_t* out, size_t frames) = 0;
    // The most frames the device takes at once.
    virtual size_t Block() const = 0;
};

// The shared mixer on its own, one frame at a time: the reference every path is measured against.
class ReferenceTarget : public MixTarget {
public:
    ReferenceTarget();
    ~ReferenceTarget() override;
    bool Load(const std::string& path) override;
    void Play(size_t number) override;
    void Gain(float gain) override;
    void Hold(bool held) override;
    void Take(int16_t* out, size_t frames) override;
    size_t Block() const override { return 1; }

private:
    struct State;
    State* state_;
};

// Runs the mix on target with the game's seventeen effects below assets: kFrames stereo frames, or empty,
// with error saying why, when an effect could not be loaded.
std::vector<int16_t> RenderScenario(MixTarget& target, const std::string& assets, std::string& error);

// How far apart two mixes are: the largest difference of a sample, and how many samples differ at all; a
// length that differs counts as far apart.
struct Difference {
    int32_t largest = 0;
    size_t differing = 0;
};
Difference Compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b);

// What makes the mix worth comparing: it is loud where the limiter works, silent while held.
struct MixShape {
    int32_t peak = 0;       // the largest magnitude of the whole mix
    int32_t heldPeak = 0;   // the largest while held, once the limiter's delay has passed
    double sounding = 0.0;  // the share of samples that are not zero
};
MixShape ShapeOf(const std::vector<int16_t>& mix);

// Raw 16-bit little-endian files, as the mixdown programs write them.
bool WriteRaw(const std::string& path, const std::vector<int16_t>& mix);
bool ReadRaw(const std::string& path, std::vector<int16_t>& mix);

}  // namespace mixtest
