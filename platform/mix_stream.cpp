// The shared mix: everything the device is given passes through EffectMixer::Render and ToPcm16, in blocks
// whose size never changes a sample.
#include "platform/mix_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mixing {

// Loads effects for the mixer and turns its float output into 16-bit samples. The MixStream
// methods share one lock, so a Fill never overlaps a call that changes the plays or the gain.
// While open, Fill renders into block_ and converts from there; while closed it writes silence.
bool LoadMixSound(const char* path, LoadedSound& sound) {
    if (!DecodeSoundFile(path, sound.wave) || sound.wave.channels == 0) return false;
    const DecodedSound& wave = sound.wave;
    // The view gets the address of wave's samples, so these must stay in place while it is in use.
    // 200 samples in 2 channels make 100 frames.
    sound.mix = {wave.samples.data(), wave.samples.size() / wave.channels,
                 static_cast<int32_t>(wave.channels), static_cast<int32_t>(wave.rate)};
    return sound.mix.frames > 0;
}

int16_t ToPcm16(float sample) {
    // The limiter's bound in whole steps: rounding never takes a sample past it.
    static const float bound = std::floor(kLimit * 32768.0f);
    // Clamped before rounding: 0.89 * 32768 is about 29163.5, floored to 29163, so a sample of 1.0
    // comes out as 29163.
    return static_cast<int16_t>(std::lrint(std::clamp(sample * 32768.0f, -bound, bound)));
}

void MixStream::Open(int32_t rate) {
    const std::lock_guard<std::mutex> lock(lock_);
    mixer_.Reset(rate);
    // gain_ is kept outside the mixer, so a volume set while closed is applied here after the
    // reset.
    mixer_.SetGain(gain_);
    open_ = true;
}

void MixStream::Close() {
    const std::lock_guard<std::mutex> lock(lock_);
    mixer_.StopAll();
    open_ = false;
}

bool MixStream::IsOpen() {
    const std::lock_guard<std::mutex> lock(lock_);
    return open_;
}

bool MixStream::Play(const MixSound* sound) {
    const std::lock_guard<std::mutex> lock(lock_);
    if (!open_) return false;
    mixer_.Play(sound);
    return true;
}

void MixStream::StopAll() {
    const std::lock_guard<std::mutex> lock(lock_);
    mixer_.StopAll();
}

void MixStream::Forget(const MixSound* sound) {
    const std::lock_guard<std::mutex> lock(lock_);
    mixer_.Forget(sound);
}

void MixStream::Hold(bool held) {
    const std::lock_guard<std::mutex> lock(lock_);
    mixer_.Hold(held);
}

void MixStream::SetGain(float gain) {
    const std::lock_guard<std::mutex> lock(lock_);
    gain_ = gain;
    mixer_.SetGain(gain);
}

size_t MixStream::Playing() {
    const std::lock_guard<std::mutex> lock(lock_);
    return mixer_.Playing();
}

void MixStream::Fill(int16_t* out, size_t frames) {
    const std::lock_guard<std::mutex> lock(lock_);
    if (!open_) {
        std::memset(out, 0, frames * 2 * sizeof(int16_t));
        return;
    }
    while (frames > 0) {
        // block_ holds 256 frames, so a request for 600 is rendered as 256, 256 and 88.
        const size_t now = std::min(frames, kBlockFrames);
        mixer_.Render(block_.data(), now);
        for (size_t i = 0; i < now * 2; ++i)
            out[i] = ToPcm16(block_[i]);
        out += now * 2;
        frames -= now;
    }
}

}  // namespace mixing
