// The players' primitives on Windows: for now the null versions, so that the players' features link and do
// nothing; the window's own versions replace them one by one.
#include "backends/win32/win32_objects.h"
#include "platform/players.h"

namespace backend {

uint64_t PlayerClock() {
    return GetTickCount64();
}

void FillPictureRect(Device*, int32_t, int32_t, int32_t, int32_t, uint32_t) {}
void BeginPlayerPicture(Device*, uint32_t) {}
void CopyToPlayerPicture(Device*, Texture*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void ShowPlayerPicture(Device*) {}

void WaitForWindowEvent(int32_t timeoutMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeoutMs), QS_ALLINPUT);
}

void ToggleFullscreen() {}

bool HasKeyboardFocus() {
    return true;
}

void SetMasterGain(float) {}
void HoldSounds(bool) {}

bool ReadLiveKeyboard(Keyboard* keyboard, uint8_t state[256]) {
    return ReadKeyboard(keyboard, state);
}

int32_t ReadPads(PadState*, int32_t) {
    return 0;
}

}  // namespace backend
