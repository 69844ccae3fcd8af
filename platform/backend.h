// The primitives a back end supplies. Everything the game decides about them (orders, null checks,
// messages, counting rules) lives in the shared platform code; a back end only does what it is told.
// Exactly one back end is linked into a program: backends/sdl into the game on Linux, backends/win32 into
// the game on Windows, backends/web into the page, backends/headless into the simulator and the tests of the
// game (and backends/sdl into the tests of its own primitives).
#pragma once

#include <cstdint>

namespace backend {

struct Window;
struct Video;
struct Device;
struct SpriteBatch;
struct Texture;
struct Input;
struct Keyboard;
struct Performance;
struct Loader;
struct Sound;

// Window. A null window is a valid answer (window creation is not checked).
Window* CreateGameWindow(const char* title);  // a 640 x 480 client area, shown
void DestroyGameWindow(Window* window);
enum class Message { None, Close, Other };
Message PeekWindowMessage();  // takes one waiting message, never waits; Close when the user closes the window

// Picture. Each Create returns null on failure.
Video* CreateVideo();
void ReleaseVideo(Video* video);
Device* CreateDevice(Video* video, Window* window);
void ReleaseDevice(Device* device);
SpriteBatch* CreateSpriteBatch(Device* device);
void ReleaseSpriteBatch(SpriteBatch* batch);
// Loads a bitmap with pure black transparent; width and height as stored in the file. Null when the file is
// missing, unreadable or not an image. path uses '/' separators.
Texture* LoadTexture(Device* device, const char* path, int32_t* width, int32_t* height);
void ReleaseTexture(Texture* texture);
void Clear(Device* device, uint32_t argb);
bool BeginScene(Device* device);
bool BeginBatch(SpriteBatch* batch);
void DrawTexture(SpriteBatch* batch, Texture* texture, int32_t left, int32_t top, int32_t width,
                 int32_t height, int32_t x, int32_t y);
bool EndBatch(SpriteBatch* batch);
bool EndScene(Device* device);
// What became of a frame handed to Present: shown; skipped, as this frame cannot be shown but later ones may
// (a lost device, until it is reset); or failed, as no frame can be shown any more.
enum class Presented { Shown, Skipped, Failed };
Presented Present(Device* device);  // paces the frame, shown or not
// False when the sprites drawn reach no screen (the headless back end): then nobody needs them made.
bool ShowsPicture();
// A steady clock in microseconds (the frame pacer's own, where the back end has one): the frame log's times.
uint64_t ClockMicroseconds();

// Keyboard. Each Create returns null on failure.
Input* CreateInput();
void ReleaseInput(Input* input);
Keyboard* CreateKeyboard(Input* input);
bool SetKeyboardFormat(Keyboard* keyboard);
bool SetKeyboardCooperation(Keyboard* keyboard, Window* window);
bool AcquireKeyboard(Keyboard* keyboard);
void UnacquireKeyboard(Keyboard* keyboard);
void ReleaseKeyboard(Keyboard* keyboard);
// The 256-byte state by DirectInput scan code, high bit set when the key is down; false when it cannot be
// read.
bool ReadKeyboard(Keyboard* keyboard, uint8_t state[256]);

// Sound. Each Create returns null on failure.
bool StartSoundSystem();
void StopSoundSystem();
Performance* CreatePerformance();
bool InitAudio(Performance* performance);
void CloseDownPerformance(Performance* performance);
void ReleasePerformance(Performance* performance);
Loader* CreateLoader();
void ReleaseLoader(Loader* loader);
Sound* LoadSound(Loader* loader, const char* path);  // null when missing, unreadable or not a sound
bool CreateAudioPath(Performance* performance, Sound* sound);
bool DownloadSound(Performance* performance, Sound* sound);
bool StartSound(Performance* performance, Sound* sound);  // starts at once, over everything already playing
void StopAllSounds(Performance* performance);
void UnloadSound(Performance* performance, Sound* sound);
void ReleaseSound(Sound* sound);

// Provided by the shared code: a back end tells it, in English, why one of its steps failed (reason may be
// empty); the next fatal error prints that line on stderr before its own message.
void NoteFailure(const char* step, const char* reason);

// A message box with one OK button, no owner; waits until dismissed. Its failure is ignored.
void ShowMessageBox(const char* text, const char* caption);

}  // namespace backend
