// Mixing without clipping: headroom on every channel, then the player's volume and a limiter after the mix.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

#include "backends/sdl/players_sdl.h"
#include "platform/limiter.h"
#include "platform/players.h"

namespace backend {

namespace {

mixing::Limiter g_limiter;
int g_channels = 2;
float g_makeUp = 1.0f;  // what the headroom took away
std::atomic<float> g_gain{1.0f};

// On the mixer's thread, after every channel has been added in.
void LimitMix(void*, Uint8* stream, int length) {
    const auto frames = static_cast<size_t>(length) / (sizeof(float) * static_cast<size_t>(g_channels));
    g_limiter.Process(reinterpret_cast<float*>(stream), frames,
                      g_gain.load(std::memory_order_relaxed) * g_makeUp);
}

}  // namespace

void SetUpMixing() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS || channels < 1) return;
    // Mixed in floating point, a channel at 1/32 of its level loses nothing, and 32 channels at full scale
    // still sum to no more than full scale: the mix itself never clips.
    const int mixChannels = Mix_AllocateChannels(-1);
    const int perChannel = MIX_MAX_VOLUME / (mixChannels > 0 ? mixChannels : 1);
    Mix_Volume(-1, perChannel > 0 ? perChannel : 1);
    g_makeUp = static_cast<float>(MIX_MAX_VOLUME) / static_cast<float>(perChannel > 0 ? perChannel : 1);
    Mix_SetPostMix(nullptr, nullptr);  // taken under the mixer's lock: the limiter is not in use below
    g_channels = channels;
    g_limiter.Reset(channels, rate);
    Mix_SetPostMix(LimitMix, nullptr);
}

void SetMasterGain(float gain) {
    g_gain.store(gain, std::memory_order_relaxed);
}

void HoldSounds(bool held) {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return;  // no sound device
    if (held) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace backend
