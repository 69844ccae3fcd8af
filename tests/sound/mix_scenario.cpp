// The mix's script, in output frames (one game frame is 735 of them at 44.1 kHz).
#include "tests/sound/mix_scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/game_files.h"
#include "modern/more_sounds.h"
#include "platform/effect_mixer.h"
#include "platform/limiter.h"
#include "platform/mix_stream.h"

namespace mixtest {

namespace {

// Plays a fixed script of effects, gain changes and a pause on a target, and measures and stores
// the samples that come out. RenderScenario loads the effects in number order, then alternates
// between rendering up to a step's time and carrying that step out, so a change falls on the same
// output frame whatever the target's block size. ReferenceTarget does this with the mixer alone,
// giving the samples that others are compared with. Times in the script are game frames, while
// buffers count output frames of two samples each.
constexpr size_t kGameFrame = 735;
// Both ends must match the Hold steps in kScript, at game frames 90 and 120: output frames 66150
// and 88200. If the script's pause moves, these move with it.
constexpr size_t kHoldFrom = 90 * kGameFrame;
constexpr size_t kHoldUntil = 120 * kGameFrame;

enum class Act { Play, Gain, Hold };
// Steps must stand in rising order of frame: rendering never goes back, so a step placed too late
// in the list would act late. Steps with equal frames act in list order with no output between
// them.
struct Step {
    size_t frame;  // game frame
    Act act;
    float value;  // effect number, gain, or held (1) / released (0)
};

// The effects' numbers: 0 to 7 the game's own, 8 to 16 the more sounds in their order.
constexpr Step kScript[] = {
    {0, Act::Gain, 0.49f},                        // volume 7 of 10
    {0, Act::Play, 0},       {10, Act::Play, 3},  // the same effect twice in one frame
    {10, Act::Play, 3},      {30, Act::Play, 0},  // all eight in one frame
    {30, Act::Play, 1},      {30, Act::Play, 2},      {30, Act::Play, 3},
    {30, Act::Play, 4},      {30, Act::Play, 5},      {30, Act::Play, 6},
    {30, Act::Play, 7},      {60, Act::Gain, 1.0f},  // full volume, under way while the more sounds start
    {60, Act::Play, 15},     {60, Act::Play, 8},      {61, Act::Play, 14},
    {62, Act::Play, 13},     {90, Act::Hold, 1},  // paused with effects sounding
    {120, Act::Hold, 0},     {150, Act::Gain, 0.81f}, {150, Act::Play, 6},
    {200, Act::Play, 16},    {240, Act::Play, 9},     {240, Act::Play, 10},
    {241, Act::Gain, 0.0f},  // muted mid-effect
    {270, Act::Gain, 0.64f}, {270, Act::Play, 11},
};

// The order here makes the effects' numbers, since Load hands them out one after another; kScript
// relies on it.
std::vector<std::string> EffectPaths(const std::string& assets) {
    std::vector<std::string> paths;
    for (const char* name : kSoundFiles)
        paths.push_back(assets + "/" + RelativePath(name));
    for (const char* name : modern::kMoreSoundFiles)
        paths.push_back(assets + "/" + RelativePath(name));
    return paths;
}

// Renders from frame at up to frame until, in the target's blocks.
void TakeUntil(MixTarget& target, std::vector<int16_t>& mix, size_t& at, size_t until) {
    while (at < until) {
        // The last block is cut short to end exactly at until. From 0 to 7350 in blocks of 1024
        // that is seven full blocks and one of 182.
        const size_t frames = std::min(until - at, target.Block());
        target.Take(mix.data() + 2 * at, frames);
        at += frames;
    }
}

}  // namespace

struct ReferenceTarget::State {
    // The mixer is given pointers into these sounds. unique_ptr keeps their addresses fixed while
    // the vector grows, and standing before mixer they are destroyed after it.
    std::vector<std::unique_ptr<mixing::LoadedSound>> sounds;
    mixing::EffectMixer mixer;
};

ReferenceTarget::ReferenceTarget() : state_(new State) {
    state_->mixer.Reset(mixing::MixStream::kRate);
}

ReferenceTarget::~ReferenceTarget() {
    delete state_;
}

bool ReferenceTarget::Load(const std::string& path) {
    auto sound = std::make_unique<mixing::LoadedSound>();
    if (!mixing::LoadMixSound(path.c_str(), *sound)) return false;
    state_->sounds.push_back(std::move(sound));
    return true;
}

void ReferenceTarget::Play(size_t number) {
    state_->mixer.Play(&state_->sounds[number]->mix);
}

void ReferenceTarget::Gain(float gain) {
    state_->mixer.SetGain(gain);
}

void ReferenceTarget::Hold(bool held) {
    state_->mixer.Hold(held);
}

void ReferenceTarget::Take(int16_t* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        float frame[2];
        state_->mixer.Render(frame, 1);
        out[2 * i] = mixing::ToPcm16(frame[0]);
        out[2 * i + 1] = mixing::ToPcm16(frame[1]);
    }
}

std::vector<int16_t> RenderScenario(MixTarget& target, const std::string& assets, std::string& error) {
    for (const std::string& path : EffectPaths(assets)) {
        if (!target.Load(path)) {
            error = path + " could not be loaded";
            return {};
        }
    }
    std::vector<int16_t> mix(2 * kFrames);
    size_t at = 0;
    for (const Step& step : kScript) {
        // Output up to the step's time must be taken before the step acts, or the change would be
        // heard too early.
        TakeUntil(target, mix, at, step.frame * kGameFrame);
        switch (step.act) {
            case Act::Play:
                target.Play(static_cast<size_t>(step.value));
                break;
            case Act::Gain:
                target.Gain(step.value);
                break;
            case Act::Hold:
                target.Hold(step.value != 0.0f);
                break;
        }
    }
    // The last step is at output frame 198450, so this renders the remaining 22050 frames, half a
    // second in which effects can ring out.
    TakeUntil(target, mix, at, kFrames);
    return mix;
}

Difference Compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    Difference difference;
    if (a.size() != b.size()) {
        // More than two 16-bit samples can differ, which is 65535 at most, so unequal lengths fail
        // whatever tolerance a caller uses.
        difference.largest = 65536;
        difference.differing = std::max(a.size(), b.size());
        return difference;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const int32_t d = std::abs(static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]));
        difference.largest = std::max(difference.largest, d);
        difference.differing += d != 0 ? 1 : 0;
    }
    return difference;
}

MixShape ShapeOf(const std::vector<int16_t>& mix) {
    MixShape shape;
    size_t sounding = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        // Widened first, because the magnitude of -32768 does not fit in 16 bits.
        const int32_t magnitude = std::abs(static_cast<int32_t>(mix[i]));
        shape.peak = std::max(shape.peak, magnitude);
        const size_t frame = i / 2;
        // The limiter delays its output, so samples from before the pause still come out for
        // kLookAhead frames; counting them would make a correct pause look loud.
        if (frame >= kHoldFrom + mixing::Limiter::kLookAhead && frame < kHoldUntil)
            shape.heldPeak = std::max(shape.heldPeak, magnitude);
        sounding += magnitude != 0 ? 1 : 0;
    }
    shape.sounding = mix.empty() ? 0.0 : static_cast<double>(sounding) / static_cast<double>(mix.size());
    return shape;
}

bool WriteRaw(const std::string& path, const std::vector<int16_t>& mix) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = true;
    for (const int16_t sample : mix) {
        // Split by value, low byte first, so the file is the same on a machine of either byte
        // order: -2 becomes FE FF.
        const auto value = static_cast<uint16_t>(sample);
        const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                        static_cast<unsigned char>(value >> 8)};
        ok = ok && std::fwrite(bytes, 1, 2, file) == 2;
    }
    // fclose stands first so that the file is closed even after a failed write, and its own
    // failure counts too.
    return std::fclose(file) == 0 && ok;
}

bool ReadRaw(const std::string& path, std::vector<int16_t>& mix) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    mix.clear();
    unsigned char bytes[2];
    // Reads whole samples only; an odd byte at the end is dropped.
    while (std::fread(bytes, 1, 2, file) == 2)
        mix.push_back(static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8))));
    std::fclose(file);
    return true;
}

}  // namespace mixtest
