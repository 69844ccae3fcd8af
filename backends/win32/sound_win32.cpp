// Sound effects on DirectSound 8: one buffer per effect holding its samples, and duplicates of it on a fixed
// set of channels for overlapping plays; when every channel is busy the oldest play is cut for the newest.
#include <objbase.h>

#include <cstring>

#include "backends/win32/win32_objects.h"
#include "platform/asset_files/wave_decode.h"

namespace backend {

struct Sound {
    DecodedSound wave;  // the decoded file, until its samples are in the buffer
    WAVEFORMATEX format{};
    IDirectSoundBuffer* buffer = nullptr;  // never played itself: the channels play duplicates of it
};

namespace {

// As many as the Linux build mixes: enough for every effect of a busy settling to sound at once.
constexpr int kChannels = 32;

struct Channel {
    IDirectSoundBuffer* buffer = nullptr;  // a duplicate of its sound's buffer
    Sound* sound = nullptr;
    uint64_t started = 0;  // the play's number, for finding the oldest
};

Performance g_performance;
Loader g_loader;
Channel g_channels[kChannels];
uint64_t g_plays = 0;

bool IsPlaying(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    return SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING) != 0;
}

void Free(Channel& channel) {
    if (channel.buffer != nullptr) {
        channel.buffer->Stop();
        channel.buffer->Release();
    }
    channel = Channel{};
}

// A channel for sound: an idle one that already holds it, else an idle or empty one, else the oldest play.
Channel& ChooseChannel(Sound* sound) {
    Channel* idle = nullptr;
    Channel* oldest = &g_channels[0];
    for (Channel& channel : g_channels) {
        if (channel.buffer == nullptr || !IsPlaying(channel.buffer)) {
            if (channel.sound == sound && channel.buffer != nullptr) return channel;
            if (idle == nullptr) idle = &channel;
        } else if (channel.started < oldest->started) {
            oldest = &channel;
        }
    }
    return idle != nullptr ? *idle : *oldest;
}

}  // namespace

bool StartSoundSystem() {
    // S_FALSE, COM already started on this thread, counts as success.
    return SUCCEEDED(CoInitialize(nullptr));
}

void StopSoundSystem() {
    CoUninitialize();
}

Performance* CreatePerformance() {
    if (g_performance.sound != nullptr) return nullptr;
    if (const HRESULT created = DirectSoundCreate8(nullptr, &g_performance.sound, nullptr); FAILED(created)) {
        // Most often: no sound device at all.
        NoteHresult("DirectSoundCreate8", created);
        g_performance.sound = nullptr;
        return nullptr;
    }
    return &g_performance;
}

bool InitAudio(Performance* performance) {
    if (performance == nullptr || performance->sound == nullptr) return false;
    HWND window = GameWindowHandle();
    if (window == nullptr) window = GetDesktopWindow();
    if (FAILED(performance->sound->SetCooperativeLevel(window, DSSCL_PRIORITY))) return false;
    // The effects' own format for the mix where the system lets the program choose; refused, the system
    // mixes.
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    if (SUCCEEDED(performance->sound->CreateSoundBuffer(&description, &primary, nullptr))) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = 44100 * 4;
        primary->SetFormat(&format);
        primary->Release();
    }
    return true;
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr) return;
    for (Channel& channel : g_channels)
        Free(channel);
}

void ReleasePerformance(Performance* performance) {
    if (performance == nullptr || performance->sound == nullptr) return;
    performance->sound->Release();
    performance->sound = nullptr;
}

Loader* CreateLoader() {
    return &g_loader;
}

void ReleaseLoader(Loader*) {}

Sound* LoadSound(Loader* loader, const char* path) {
    if (loader == nullptr || path == nullptr) return nullptr;
    auto* sound = new Sound;
    // Every sound the shared verdict accepts (8 or 16 bits, mono or stereo, 8 to 192 kHz), as 16-bit samples
    // at the file's own rate; the secondary buffer converts to the mix.
    if (!DecodeSoundFile(path, sound->wave)) {
        delete sound;
        return nullptr;
    }
    WAVEFORMATEX& format = sound->format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(sound->wave.channels);
    format.nSamplesPerSec = sound->wave.rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return sound;
}

bool CreateAudioPath(Performance* performance, Sound* sound) {
    if (performance == nullptr || performance->sound == nullptr || sound == nullptr) return false;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    // Heard whichever window has the focus, as the keys are read.
    description.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
    description.dwBufferBytes = static_cast<DWORD>(sound->wave.samples.size() * sizeof(int16_t));
    description.lpwfxFormat = &sound->format;
    return SUCCEEDED(performance->sound->CreateSoundBuffer(&description, &sound->buffer, nullptr));
}

bool DownloadSound(Performance* performance, Sound* sound) {
    if (performance == nullptr || sound == nullptr || sound->buffer == nullptr) return false;
    const DWORD size = static_cast<DWORD>(sound->wave.samples.size() * sizeof(int16_t));
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstSize = 0;
    DWORD secondSize = 0;
    if (FAILED(sound->buffer->Lock(0, size, &first, &firstSize, &second, &secondSize, 0))) return false;
    const auto* samples = reinterpret_cast<const uint8_t*>(sound->wave.samples.data());
    std::memcpy(first, samples, firstSize);
    if (second != nullptr) std::memcpy(second, samples + firstSize, secondSize);
    const bool ok = SUCCEEDED(sound->buffer->Unlock(first, firstSize, second, secondSize));
    sound->wave.samples = {};  // the buffer holds them now
    return ok;
}

bool StartSound(Performance* performance, Sound* sound) {
    if (performance == nullptr || performance->sound == nullptr || sound == nullptr ||
        sound->buffer == nullptr)
        return false;
    Channel& channel = ChooseChannel(sound);
    if (channel.sound != sound) {
        Free(channel);
        // A duplicate shares the samples of the effect's buffer and plays on its own.
        if (FAILED(performance->sound->DuplicateSoundBuffer(sound->buffer, &channel.buffer))) {
            channel.buffer = nullptr;
            return false;
        }
        channel.sound = sound;
    } else {
        channel.buffer->Stop();  // the oldest play of this same effect, cut
    }
    channel.started = ++g_plays;
    return SUCCEEDED(channel.buffer->SetCurrentPosition(0)) && SUCCEEDED(channel.buffer->Play(0, 0, 0));
}

void StopAllSounds(Performance* performance) {
    if (performance == nullptr) return;
    for (Channel& channel : g_channels)
        if (channel.buffer != nullptr) channel.buffer->Stop();
}

void UnloadSound(Performance*, Sound* sound) {
    if (sound == nullptr) return;
    for (Channel& channel : g_channels)
        if (channel.sound == sound) Free(channel);
}

void ReleaseSound(Sound* sound) {
    if (sound == nullptr) return;
    UnloadSound(nullptr, sound);
    if (sound->buffer != nullptr) sound->buffer->Release();
    delete sound;
}

}  // namespace backend
