// The page's side of the web back end (backends/web/page_library.js), as the C++ primitives call it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pad_state.h"

namespace page {

// What the page's message queue holds: a key went down (with its code, whether Alt and Ctrl or Meta were
// held, and whether it repeats), the page was hidden, it lost the keyboard focus, or the game is to end.
enum EventKind : int32_t { kNoEvent = 0, kKeyDown = 1, kHidden = 2, kBlurred = 3, kClose = 4 };
// The fields of a key's event, as karvun_page_next_event writes them.
struct KeyEvent {
    int32_t code = 0;
    int32_t alt = 0;
    int32_t other = 0;
    int32_t repeat = 0;
};
// The Gamepad API's standard mapping as the face's pad: its button's index for each of the face's buttons
// (PadButton's order); the page reads the pads' buttons by these.
inline constexpr PadButtons kStandardPadButtons = {14, 15, 13, 12, 0, 1, 9};

// One pad as karvun_page_read_pads writes it: whether each button of kStandardPadButtons is pressed, in its
// order, then the left stick (-32768 to 32767).
struct PadRecord {
    int32_t pressed[kPadButtonCount];
    int32_t stickX, stickY;
};

// The pad state a record tells.
inline PadState PadFromRecord(const PadRecord& record) {
    PadState pad;
    for (size_t i = 0; i < kPadButtonCount; ++i)
        pad.*kPadStateButtons[i] = record.pressed[i] != 0;
    pad.stickX = static_cast<int16_t>(record.stickX);
    pad.stickY = static_cast<int16_t>(record.stickY);
    return pad;
}

}  // namespace page

extern "C" {
int32_t karvun_page_open();
void karvun_page_close();
int32_t karvun_page_next_event(page::KeyEvent* event);
int32_t karvun_page_has_events();
void karvun_page_read_keys(uint8_t* state);
int32_t karvun_page_has_focus();
// Puts the UTF-8 text on the browser's clipboard (or offers the share sheet where there is one); 0 when the
// browser has no way to.
int32_t karvun_page_copy_text(const char* text);
// The recording of a today's game that ended, at that path of the program's files: the page keeps it in its
// storage (the last 30 days), and the link shared from the game over carries it.
void karvun_page_keep_recording(const char* path);
// A recording the page was given (a link, a file) that cannot be shown: the page says why.
void karvun_page_refuse_replay(const char* why);
int32_t karvun_page_texture(const uint8_t* rgb, int32_t width, int32_t height);
void karvun_page_release_texture(int32_t id);
void karvun_page_clear(uint32_t argb);
void karvun_page_draw(int32_t id, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                      int32_t y);
void karvun_page_fill(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb);
void karvun_page_presented(int32_t frame);
// Ends the game at the next pump, as closing the window would.
void karvun_page_request_close();
void karvun_page_view(int32_t frame, int32_t state, int32_t column, int32_t row, int32_t score);
void karvun_page_paused(int32_t paused);
void karvun_page_toggle_fullscreen();
// buttons: page::kStandardPadButtons. A pad's Start pressed goes into the page's queue as the Pause key.
int32_t karvun_page_read_pads(page::PadRecord* pads, int32_t max, const uint32_t* buttons);
void karvun_page_message_box(const char* text, const char* caption);
int32_t karvun_page_key_script(char* out);
int32_t karvun_page_unpaced();
int32_t karvun_page_take_replay(char* out);
void karvun_page_game_over();
}
