// The sound system and the eight effects, played by number, each over everything already sounding.
#include "platform/sound.h"

#include <cstdio>

#include "platform/asset_files/asset_check.h"
#include "platform/diagnostics.h"
#include "platform/host_path.h"
#include "platform/window.h"

namespace {

struct SoundEntry {
    backend::Sound* segment;
    bool audioPath;
};

backend::Performance* g_performance = nullptr;
backend::Loader* g_loader = nullptr;
SoundEntry* g_sounds = nullptr;
int32_t g_soundCount = 0;
SoundObserver g_soundObserver = nullptr;
constexpr int32_t kMaxMoreSounds = 16;
backend::Sound* g_moreSounds[kMaxMoreSounds] = {};
int32_t g_moreSoundCount = 0;
bool g_soundWanted = true;
const char* g_soundDeviceHint = nullptr;
bool g_silentWithoutDevice = false;
bool g_deviceMissing = false;
char g_deviceFailure[512] = "";

[[noreturn]] void SoundDeviceFailed(const char* message) {
    if (g_soundDeviceHint != nullptr) std::fprintf(stderr, "%s\n", g_soundDeviceHint);
    FatalError(message);
}

// MENDED(silent-start): a machine without a sound device (or whose device is taken or refused) ended the
// game at its start; the windowed game plays on without sound and tells the player so. False when the game
// must end instead.
bool GoOnSilent(bool systemStarted) {
    if (!g_silentWithoutDevice) return false;
    TakeFailureReason(g_deviceFailure, sizeof g_deviceFailure);
    if (g_performance != nullptr) {
        backend::CloseDownPerformance(g_performance);
        backend::ReleasePerformance(g_performance);
        g_performance = nullptr;
    }
    if (systemStarted) backend::StopSoundSystem();
    g_deviceMissing = true;
    const bool why = g_deviceFailure[0] != '\0';
    VerboseNote("no sound device could be opened%s%s%s; the game plays without sound%s%s", why ? " (" : "",
                g_deviceFailure, why ? ")" : "", g_soundDeviceHint != nullptr ? ". " : "",
                g_soundDeviceHint != nullptr ? g_soundDeviceHint : "");
    return true;
}

}  // namespace

void SetSoundObserver(SoundObserver observer) {
    g_soundObserver = observer;
}

void SetSoundWanted(bool wanted) {
    g_soundWanted = wanted;
}

void SetSoundDeviceHint(const char* hint) {
    g_soundDeviceHint = hint;
}

void SetSilentWithoutDevice(bool silent) {
    g_silentWithoutDevice = silent;
}

bool SoundDeviceMissing() {
    return g_deviceMissing;
}

const char* SoundDeviceFailure() {
    return g_deviceFailure;
}

void InitSound() {
    if (!g_soundWanted) return;
    if (!backend::StartSoundSystem()) {
        if (GoOnSilent(false)) return;
        SoundDeviceFailed("COMの初期化 Error!!");
    }
    g_performance = backend::CreatePerformance();
    if (g_performance == nullptr) {
        if (GoOnSilent(true)) return;
        SoundDeviceFailed("パフォーマンスの作成 Error!!");
    }
    if (!backend::InitAudio(g_performance)) {
        if (GoOnSilent(true)) return;
        SoundDeviceFailed("パフォーマンスの初期化 Error!!");
    }
    g_loader = backend::CreateLoader();
    if (g_loader == nullptr) SoundDeviceFailed("ローダーの作成 Error!!");
}

void LoadSounds(int32_t count, const char* const* names) {
    if (g_performance == nullptr) return;
    if (count <= 0) return;
    g_sounds = new SoundEntry[static_cast<size_t>(count)]();
    g_soundCount = count;
    for (int32_t i = 0; i < count; ++i) {
        if (names[i] == nullptr) continue;
        char path[kHostPathSize];
        // MENDED(header-first): refused before the loader sees it: a file that could load but not play (no
        // data, a rate or a length no sound effect has) would otherwise end the game at its first play.
        if (ToHostPath(names[i], path, sizeof path) && CheckSoundFile(path))
            g_sounds[i].segment = backend::LoadSound(g_loader, path);
        if (g_sounds[i].segment == nullptr) {
            // The same text as for a missing texture, the routine's name included.
            char message[512];  // MENDED(message-buffers): 80 bytes would cut a long file name
            std::snprintf(message, sizeof message, "%s が見つからない(InitSprite)", names[i]);
            ExplainDataRoot();
            FatalError(message);
        }
        if (!backend::CreateAudioPath(g_performance, g_sounds[i].segment))
            FatalError("オーディオパスの作成 Error!!");
        g_sounds[i].audioPath = true;
        if (!backend::DownloadSound(g_performance, g_sounds[i].segment))
            FatalError("バンドのダウンロード Error!!");
    }
}

void PlaySoundEffect(int32_t number) {
    if (g_soundObserver != nullptr) g_soundObserver(number);
    if (g_sounds == nullptr || number < 0 || number >= g_soundCount) return;
    backend::Sound* segment = g_sounds[number].segment;
    if (segment == nullptr) return;  // an entry left empty by a null name is never played
    if (!backend::StartSound(g_performance, segment)) FatalError("サウンドのプレイ Error!!");
}

void LoadMoreSounds(int32_t count, const char* const* names) {
    if (g_performance == nullptr || g_moreSoundCount != 0) return;
    g_moreSoundCount = count < kMaxMoreSounds ? count : kMaxMoreSounds;
    for (int32_t i = 0; i < g_moreSoundCount; ++i) {
        char path[kHostPathSize];
        backend::Sound* sound = nullptr;
        if (ToHostPath(names[i], path, sizeof path) && CheckSoundFile(path))
            sound = backend::LoadSound(g_loader, path);
        if (sound != nullptr && (!backend::CreateAudioPath(g_performance, sound) ||
                                 !backend::DownloadSound(g_performance, sound))) {
            backend::ReleaseSound(sound);
            sound = nullptr;
        }
        if (sound == nullptr)
            std::fprintf(stderr, "karvun: %s cannot be played; it stays silent\n", names[i]);
        g_moreSounds[i] = sound;
    }
}

void PlayMoreSound(int32_t number) {
    if (number < 0 || number >= g_moreSoundCount || g_moreSounds[number] == nullptr) return;
    backend::StartSound(g_performance, g_moreSounds[number]);  // a sound that fails to start is only missed
}

void ReleaseSounds() {
    if (g_moreSoundCount > 0) backend::StopAllSounds(g_performance);
    for (int32_t i = 0; i < g_moreSoundCount; ++i) {
        if (g_moreSounds[i] == nullptr) continue;
        backend::UnloadSound(g_performance, g_moreSounds[i]);
        backend::ReleaseSound(g_moreSounds[i]);
        g_moreSounds[i] = nullptr;
    }
    g_moreSoundCount = 0;
    if (g_sounds == nullptr) return;
    backend::StopAllSounds(g_performance);
    for (int32_t i = 0; i < g_soundCount; ++i) {
        if (g_sounds[i].segment != nullptr) {
            backend::UnloadSound(g_performance, g_sounds[i].segment);
            backend::ReleaseSound(g_sounds[i].segment);
            g_sounds[i].segment = nullptr;
        }
        g_sounds[i].audioPath = false;
    }
    g_soundCount = 0;
    delete[] g_sounds;
    g_sounds = nullptr;
}

void CloseSound() {
    if (g_performance == nullptr) return;  // in particular the sound system is not stopped
    ReleaseSounds();
    if (g_loader != nullptr) {
        backend::ReleaseLoader(g_loader);
        g_loader = nullptr;
    }
    backend::CloseDownPerformance(g_performance);
    backend::ReleasePerformance(g_performance);
    g_performance = nullptr;
    backend::StopSoundSystem();
}
