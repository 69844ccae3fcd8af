// Sound effects on SDL's audio device: its callback plays the shared mix (platform/mix_stream.h), which
// resamples, sums, applies the player's volume and limits the sum below full scale.
#include <SDL.h>

#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"
#include "platform/mix_stream.h"
#include "platform/players.h"

namespace backend {

namespace {

Performance g_performance;
Loader g_loader;
mixing::MixStream g_mix;
SDL_AudioDeviceID g_device = 0;

// About 23 ms a callback: short enough that an effect starts with its frame.
constexpr Uint16 kCallbackFrames = 1024;

}  // namespace

void FeedAudioDevice(void*, Uint8* stream, int length) {
    g_mix.Fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / (2 * sizeof(int16_t)));
}

Performance* OpenMixWithoutDevice() {
    g_mix.Open();
    return &g_performance;
}

size_t SoundsPlaying() {
    return g_mix.Playing();
}

bool StartSoundSystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    NoteSdlFailure("SDL_InitSubSystem(SDL_INIT_AUDIO)");
    return false;
}

void StopSoundSystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Performance* CreatePerformance() {
    return &g_performance;
}

bool InitAudio(Performance* performance) {
    if (performance == nullptr) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = mixing::MixStream::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kCallbackFrames;
    wanted.callback = FeedAudioDevice;
    // No changes allowed: where the device differs, SDL converts the mix rather than the mix changing.
    g_mix.Open();
    g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (g_device == 0) {
        NoteSdlFailure("SDL_OpenAudioDevice");
        g_mix.Close();
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr) return;
    if (g_device != 0) SDL_CloseAudioDevice(g_device);  // waits for a callback under way
    g_device = 0;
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
        NoteFailure("LoadSound", "not a sound the game can play");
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
    g_mix.Forget(&sound->loaded.mix);
    delete sound;
}

// --- The players' sound primitives.

void SetMasterGain(float gain) {
    g_mix.SetGain(gain);
}

void HoldSounds(bool held) {
    g_mix.Hold(held);
}

}  // namespace backend
