// Sound effects on DirectSound 8: one looping stream buffer, fed from a thread of its own by the shared mix
// (platform/mix_stream.h), which resamples, sums, applies the player's volume and limits the sum below full
// scale. DirectSound's own mixing of buffers has no limiter: loud overlapping effects could
// pass full scale there.
#include <objbase.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "backends/win32/sound_win32.h"
#include "backends/win32/win32_objects.h"
#include "platform/mix_stream.h"
#include "platform/players.h"

namespace backend {

struct Sound {
    mixing::LoadedSound loaded;
};

namespace {

constexpr DWORD kRate = mixing::MixStream::kRate;
constexpr DWORD kFrameBytes = 4;       // 16-bit stereo
constexpr DWORD kBufferFrames = 8192;  // about 186 ms of room
constexpr DWORD kLeadFrames = 2205;    // written about 50 ms ahead of the play cursor
constexpr DWORD kBlockFrames = 512;    // rendered at most this much at a time
constexpr DWORD kBufferBytes = kBufferFrames * kFrameBytes;

Performance g_performance;
Loader g_loader;
IDirectSoundBuffer* g_stream = nullptr;

// Shared by the game's thread (plays, volume, pause) and the feeder.
mixing::MixStream g_mix;

std::thread g_feeder;
std::atomic<bool> g_feeding{false};
DWORD g_next = 0;  // the byte of the buffer written next

void WriteBlock(DWORD at, DWORD frames) {
    int16_t samples[kBlockFrames * 2];
    FeedStream(samples, frames);
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    HRESULT locked = g_stream->Lock(at, frames * kFrameBytes, &first, &firstBytes, &second, &secondBytes, 0);
    if (locked == DSERR_BUFFERLOST) {
        g_stream->Restore();
        locked = g_stream->Lock(at, frames * kFrameBytes, &first, &firstBytes, &second, &secondBytes, 0);
    }
    if (FAILED(locked)) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples);
    std::memcpy(first, bytes, firstBytes);
    if (second != nullptr) std::memcpy(second, bytes + firstBytes, secondBytes);
    g_stream->Unlock(first, firstBytes, second, secondBytes);
}

// Keeps the buffer written kLeadFrames ahead of where it plays.
void Feed() {
    while (g_feeding.load()) {
        DWORD play = 0;
        DWORD write = 0;
        if (SUCCEEDED(g_stream->GetCurrentPosition(&play, &write))) {
            DWORD ahead = (g_next + kBufferBytes - play) % kBufferBytes;
            const DWORD safe = (write + kBufferBytes - play) % kBufferBytes;
            if (ahead < safe) {  // fallen behind: the device is already reading where we were to write
                g_next = write;
                ahead = safe;
            }
            while (ahead < kLeadFrames * kFrameBytes) {
                DWORD frames = (kLeadFrames * kFrameBytes - ahead) / kFrameBytes;
                if (frames > kBlockFrames) frames = kBlockFrames;
                if (frames == 0) break;
                WriteBlock(g_next, frames);
                g_next = (g_next + frames * kFrameBytes) % kBufferBytes;
                ahead += frames * kFrameBytes;
            }
        }
        Sleep(5);
    }
}

void StopStream() {
    if (g_feeding.exchange(false)) g_feeder.join();
    g_mix.Close();
    if (g_stream != nullptr) {
        g_stream->Stop();
        g_stream->Release();
        g_stream = nullptr;
    }
}

bool StartStream(IDirectSound8* sound) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = kFrameBytes;
    format.nAvgBytesPerSec = kRate * kFrameBytes;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    // Heard whichever window has the focus, as the keys are read.
    description.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
    description.dwBufferBytes = kBufferBytes;
    description.lpwfxFormat = &format;
    if (const HRESULT made = sound->CreateSoundBuffer(&description, &g_stream, nullptr); FAILED(made)) {
        NoteHresult("IDirectSound8::CreateSoundBuffer", made);
        g_stream = nullptr;
        return false;
    }
    g_mix.Open();
    g_next = 0;
    WriteBlock(0, kBlockFrames);  // silence to start from
    g_next = kBlockFrames * kFrameBytes;
    if (const HRESULT played = g_stream->Play(0, 0, DSBPLAY_LOOPING); FAILED(played)) {
        NoteHresult("IDirectSoundBuffer::Play", played);
        StopStream();
        return false;
    }
    g_feeding = true;
    g_feeder = std::thread(Feed);
    return true;
}

}  // namespace

void FeedStream(int16_t* samples, size_t frames) {
    g_mix.Fill(samples, frames);
}

Performance* OpenMixWithoutDevice() {
    g_mix.Open();
    return &g_performance;
}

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
    // The mix's own format where the system lets the program choose; refused, the system converts.
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    if (SUCCEEDED(performance->sound->CreateSoundBuffer(&description, &primary, nullptr))) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = kRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = kFrameBytes;
        format.nAvgBytesPerSec = kRate * kFrameBytes;
        primary->SetFormat(&format);
        primary->Release();
    }
    return StartStream(performance->sound);
}

void CloseDownPerformance(Performance* performance) {
    if (performance == nullptr) return;
    StopStream();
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
    // at the file's own rate; the mix resamples.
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
