// Sound effects in the page: the shared mix (platform/mix_stream.h), which resamples, sums, applies the
// player's volume and limits the sum below full scale, taken by the page's audio worklet (page_audio.js)
// through karvun_audio_fill as it plays.
#include <emscripten.h>

#include <algorithm>

#include "backends/web/page.h"
#include "backends/web/page_audio.h"
#include "backends/web/sound_web.h"
#include "backends/web/web_objects.h"
#include "platform/mix_stream.h"
#include "platform/players.h"

namespace backend {

namespace {

// CreatePerformance and OpenMixWithoutDevice both hand out this one record, so its open flag is
// shared by every caller and survives ReleasePerformance.
Performance g_performance;
Loader g_loader;
mixing::MixStream g_mix;
constexpr size_t kMostFrames = 8192;
// Two samples a frame, left and right, so 8192 frames fill 16384 entries. Static because the page
// reads them after karvun_audio_fill returns; the next call overwrites them.
int16_t g_taken[kMostFrames * 2];

}  // namespace

void FeedPage(int16_t* samples, size_t frames) {
    g_mix.Fill(samples, frames);
}

Performance* OpenMixWithoutDevice() {
    // Leaves the open flag alone, since no page audio was started that CloseDownPerformance would
    // have to close.
    g_mix.Open(mixing::MixStream::kRate);
    return &g_performance;
}

bool StartSoundSystem() {
    return true;
}

void StopSoundSystem() {}

Performance* CreatePerformance() {
    return &g_performance;
}

bool InitAudio(Performance* performance) {
    if (performance == nullptr) return false;
    const int32_t rate = karvun_page_audio_open(mixing::MixStream::kRate);
    if (rate <= 0) {
        NoteFailure("new AudioContext", "the browser offers no Web Audio");
        return false;
    }
    // Opened at the rate the page answered, not the one requested: if the page runs at 48000, the
    // mix must produce 48000 frames a second or effects play at the wrong pitch.
    g_mix.Open(rate);
    performance->open = true;
    return true;
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr) return;
    // The flag keeps a second close, or one after a failed InitAudio, from reaching the page.
    if (performance->open) karvun_page_audio_close();
    performance->open = false;
    g_mix.Close();
}

void ReleasePerformance(Performance*) {}

Loader* CreateLoader() {
    return &g_loader;
}

void ReleaseLoader(Loader*) {}

Sound* LoadSound(Loader* loader, const char* path) {
    if (loader == nullptr || path == nullptr) return nullptr;
    auto* sound = new Sound;
    if (!mixing::LoadMixSound(path, sound->loaded)) {
        delete sound;
        return nullptr;
    }
    return sound;
}

bool CreateAudioPath(Performance* performance, Sound* sound) {
    return performance != nullptr && sound != nullptr;
}

bool DownloadSound(Performance* performance, Sound* sound) {
    return performance != nullptr && sound != nullptr && sound->loaded.mix.frames > 0;
}

bool StartSound(Performance* performance, Sound* sound) {
    if (performance == nullptr || sound == nullptr) return false;
    return g_mix.Play(&sound->loaded.mix);
}

void StopAllSounds(Performance* performance) {
    if (performance != nullptr) g_mix.StopAll();
}

void UnloadSound(Performance*, Sound* sound) {
    if (sound != nullptr) g_mix.Forget(&sound->loaded.mix);
}

void ReleaseSound(Sound* sound) {
    if (sound == nullptr) return;
    // Must precede the delete: StartSound gave the mix this address inside the Sound, and a later
    // Fill must not read freed memory.
    g_mix.Forget(&sound->loaded.mix);
    delete sound;
}

void SetMasterGain(float gain) {
    g_mix.SetGain(gain);
    karvun_page_volume(gain);
}

void HoldSounds(bool held) {
    g_mix.Hold(held);
    karvun_page_paused(held ? 1 : 0);  // the page's touch controls and tests see the pause
}

}  // namespace backend

extern "C" EMSCRIPTEN_KEEPALIVE int16_t* karvun_audio_fill(int32_t frames) {
    // Negative counts become 0 before the cast, which would turn -1 into a huge size that passes
    // as 8192. A request for 10000 yields 8192 frames.
    const size_t wanted = std::min(static_cast<size_t>(frames > 0 ? frames : 0), backend::kMostFrames);
    backend::FeedPage(backend::g_taken, wanted);
    return backend::g_taken;
}
