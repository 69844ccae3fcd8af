// Sound effects on SDL2_mixer: one chunk per effect, each play on a free channel, overlapping freely.
#include <SDL.h>
#include <SDL_mixer.h>

#include "backends/sdl/players_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"

namespace backend {

namespace {

Performance g_performance;
Loader g_loader;

// Enough for every effect of a busy settling to sound at once.
constexpr int kChannels = 32;

}  // namespace

bool StartSoundSystem() {
    // A sound file cut short is refused, as the game always refused a sound it could not read whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    NoteSdlFailure("SDL_InitSubSystem(SDL_INIT_AUDIO)");
    return false;
}

void StopSoundSystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Performance* CreatePerformance() {
    // WAV needs no decoder library, so no flags are asked for.
    Mix_Init(0);
    return &g_performance;
}

bool InitAudio(Performance* performance) {
    if (performance == nullptr) return false;
    // Floating point, so that the mix has headroom without losing precision (SetUpMixing).
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        NoteSdlFailure("Mix_OpenAudio");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    SetUpMixing();
    return true;
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr) return;
    Mix_CloseAudio();
    Mix_Quit();
}

void ReleasePerformance(Performance*) {}

Loader* CreateLoader() {
    return &g_loader;
}

void ReleaseLoader(Loader*) {}

Sound* LoadSound(Loader* loader, const char* path) {
    if (loader == nullptr || path == nullptr) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (chunk == nullptr) {
        NoteSdlFailure("Mix_LoadWAV");
        return nullptr;
    }
    return new Sound{chunk};
}

bool CreateAudioPath(Performance*, Sound*) {
    return true;
}

bool DownloadSound(Performance*, Sound*) {
    return true;
}

bool StartSound(Performance* performance, Sound* sound) {
    if (performance == nullptr || sound == nullptr) return false;
    if (Mix_PlayChannel(-1, sound->chunk, 0) != -1) return true;
    // MENDED(oldest-channel): every channel busy: the newest effect takes the place of the oldest one still
    // sounding.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest != -1) {
        Mix_HaltChannel(oldest);
        if (Mix_PlayChannel(oldest, sound->chunk, 0) != -1) return true;
    }
    NoteSdlFailure("Mix_PlayChannel");
    return false;
}

void StopAllSounds(Performance* performance) {
    if (performance != nullptr) Mix_HaltChannel(-1);
}

void UnloadSound(Performance*, Sound*) {}

void ReleaseSound(Sound* sound) {
    if (sound == nullptr) return;
    Mix_FreeChunk(sound->chunk);
    delete sound;
}

}  // namespace backend
