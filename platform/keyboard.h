// The keyboard, polled, and the 256 key-hold counters by DirectInput scan code.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/dik_codes.h"

extern backend::Input* g_pDI;
extern backend::Keyboard* g_pKeyboard;

void InitInput();
void UpdateKeys();  // one poll: each counter grows while its key is down and is 0 when it is up
int32_t KeyCount(uint8_t code);
void ReleaseInput();

// The counting rule of one poll, on its own.
void CountKeys(const uint8_t state[256], int32_t counters[256]);

// Tests only: every counter back to 0.
void ResetKeyCountsForTest();
