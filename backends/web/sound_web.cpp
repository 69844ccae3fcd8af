// Sound effects on Web Audio: each WAV decoded by the shared decoder into a buffer, each play a source of
// its own over everything sounding, through the player's volume and a limiter (page_library.js).
#include <emscripten.h>

#include "backends/web/page.h"
#include "backends/web/web_objects.h"
#include "platform/asset_files/wave_decode.h"
#include "platform/players.h"

namespace backend {

namespace {

Performance g_performance;
Loader g_loader;
float g_gain = 1.0f;

}  // namespace

bool StartSoundSystem() {
    return true;
}

void StopSoundSystem() {}

Performance* CreatePerformance() {
    return &g_performance;
}

bool InitAudio(Performance* performance) {
    if (performance == nullptr || karvun_page_audio_open() == 0) {
        NoteFailure("new AudioContext", "the browser offers no Web Audio");
        return false;
    }
    performance->open = true;
    karvun_page_gain(g_gain);
    return true;
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr || !performance->open) return;
    karvun_page_audio_close();
    performance->open = false;
}

void ReleasePerformance(Performance*) {}

Loader* CreateLoader() {
    return &g_loader;
}

void ReleaseLoader(Loader*) {}

Sound* LoadSound(Loader* loader, const char* path) {
    if (loader == nullptr || path == nullptr) return nullptr;
    DecodedSound decoded;
    if (!DecodeSoundFile(path, decoded) || decoded.channels == 0) return nullptr;
    const auto frames = static_cast<int32_t>(decoded.samples.size() / decoded.channels);
    const int32_t id =
        karvun_page_sound(decoded.samples.data(), frames, static_cast<int32_t>(decoded.channels),
                          static_cast<int32_t>(decoded.rate));
    if (id == 0) {
        NoteFailure("AudioContext.createBuffer", "the browser refused the sound");
        return nullptr;
    }
    return new Sound{id};
}

bool CreateAudioPath(Performance*, Sound*) {
    return true;
}

bool DownloadSound(Performance*, Sound*) {
    return true;
}

bool StartSound(Performance* performance, Sound* sound) {
    if (performance == nullptr || sound == nullptr) return false;
    return karvun_page_play(sound->id) != 0;
}

void StopAllSounds(Performance* performance) {
    if (performance != nullptr) karvun_page_stop_all();
}

void UnloadSound(Performance*, Sound*) {}

void ReleaseSound(Sound* sound) {
    if (sound == nullptr) return;
    karvun_page_release_sound(sound->id);
    delete sound;
}

void SetMasterGain(float gain) {
    g_gain = gain;
    karvun_page_gain(gain);
}

void HoldSounds(bool held) {
    karvun_page_hold(held ? 1 : 0);
    karvun_page_paused(held ? 1 : 0);  // the page's touch controls and tests see the pause
}

}  // namespace backend
