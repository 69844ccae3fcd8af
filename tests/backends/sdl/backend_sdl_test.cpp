// The SDL back end's primitives in a virtual X server: colour key, stacking, device reset, window messages,
// and the two keyboard tables against real key presses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/input_sdl.h"
#include "backends/sdl/sdl_objects.h"
#include "platform/backend.h"
#include "platform/players.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A bitmap file of the given pixels, 24-bit or palettised.
void SaveBitmap(const std::string& path, int width, int height, const std::vector<Rgb>& pixels,
                bool palette) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, palette ? 8 : 24, palette ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    std::vector<SDL_Color> colours;
    for (int i = 0; i < width * height; ++i) {
        const Rgb p = pixels[static_cast<size_t>(i)];
        auto* row = static_cast<uint8_t*>(surface->pixels) + (i / width) * surface->pitch;
        if (palette) {
            colours.push_back({p.r, p.g, p.b, 255});
            row[i % width] = static_cast<uint8_t>(i);
        } else {
            uint8_t* texel = row + (i % width) * 3;
            texel[0] = p.r;
            texel[1] = p.g;
            texel[2] = p.b;
        }
    }
    if (palette)
        SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

class Picture : public ::testing::Test {
protected:
    void SetUp() override {
        window = backend::CreateGameWindow("picture test");
        ASSERT_NE(window, nullptr) << SDL_GetError();
        video = backend::CreateVideo();
        device = backend::CreateDevice(video, window);
        ASSERT_NE(device, nullptr);
        batch = backend::CreateSpriteBatch(device);
    }
    void TearDown() override {
        backend::ReleaseSpriteBatch(batch);
        backend::ReleaseDevice(device);
        backend::ReleaseVideo(video);
        backend::DestroyGameWindow(window);
    }
    Rgb ReadPixel(int x, int y) {
        uint8_t bgra[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(device->renderer, &one, SDL_PIXELFORMAT_ARGB8888, bgra, 4);
        return {bgra[2], bgra[1], bgra[0]};
    }
    // SDL's poll stops at a sentinel of its own now and then, so a pushed event may take a second call.
    backend::Message NextMessage() {
        for (int i = 0; i < 10; ++i) {
            const backend::Message message = backend::PeekWindowMessage();
            if (message != backend::Message::None) return message;
        }
        return backend::Message::None;
    }
    // Other messages (the window's own) may come first; enough calls reach the pushed one.
    void PumpSeveralTimes() {
        for (int i = 0; i < 20; ++i)
            backend::PeekWindowMessage();
    }
    void DrainMessages() {
        while (backend::PeekWindowMessage() != backend::Message::None) {
        }
    }
    backend::Window* window = nullptr;
    backend::Video* video = nullptr;
    backend::Device* device = nullptr;
    backend::SpriteBatch* batch = nullptr;
};

constexpr Rgb kBlack{0, 0, 0}, kNearBlack{0, 0, 1}, kRed{200, 0, 0}, kGreen{0, 200, 0};
constexpr Rgb kGrey{192, 192, 192};

TEST_F(Picture, OnlyPureBlackIsTransparentWhateverTheBitmapsDepth) {
    for (const bool palette : {false, true}) {
        SCOPED_TRACE(palette ? "palettised" : "24-bit");
        // The palettised file has no pure black at all: its nearest-to-black entry must stay visible.
        const std::vector<Rgb> pixels =
            palette ? std::vector<Rgb>{kNearBlack, kRed, kGreen, kNearBlack, kRed, kGreen}
                    : std::vector<Rgb>{kBlack, kNearBlack, kRed, kGreen, kBlack, kNearBlack};
        SaveBitmap("atlas.bmp", 3, 2, pixels, palette);
        int32_t width = 0, height = 0;
        backend::Texture* texture = backend::LoadTexture(device, "atlas.bmp", &width, &height);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        backend::Clear(device, 0xFFC0C0C0);
        backend::DrawTexture(batch, texture, 0, 0, 3, 2, 10, 20);
        for (int i = 0; i < 6; ++i) {
            const Rgb expected =
                pixels[static_cast<size_t>(i)] == kBlack ? kGrey : pixels[static_cast<size_t>(i)];
            EXPECT_EQ(ReadPixel(10 + i % 3, 20 + i / 3), expected) << "texel " << i;
        }
        backend::ReleaseTexture(texture);
    }
}

TEST_F(Picture, LaterCopiesCoverEarlierOnesAtTheSourceSize) {
    SaveBitmap("two.bmp", 2, 1, {kRed, kGreen}, false);
    backend::Texture* texture = backend::LoadTexture(device, "two.bmp", nullptr, nullptr);
    ASSERT_NE(texture, nullptr);
    backend::Clear(device, 0xFFC0C0C0);
    backend::DrawTexture(batch, texture, 0, 0, 1, 1, 100, 100);  // red at (100, 100)
    backend::DrawTexture(batch, texture, 1, 0, 1, 1, 100, 100);  // green over it
    backend::DrawTexture(batch, texture, 0, 0, 1, 1, 101, 100);  // red beside
    EXPECT_EQ(ReadPixel(100, 100), kGreen);
    EXPECT_EQ(ReadPixel(101, 100), kRed);
    EXPECT_EQ(ReadPixel(102, 100), kGrey);
    backend::ReleaseTexture(texture);
}

TEST_F(Picture, MissingOrForeignFilesGiveNoTexture) {
    EXPECT_EQ(backend::LoadTexture(device, "no such file.bmp", nullptr, nullptr), nullptr);
    FILE* text = std::fopen("text.bmp", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("not a bitmap at all, only text\n", text);
    std::fclose(text);
    EXPECT_EQ(backend::LoadTexture(device, "text.bmp", nullptr, nullptr), nullptr);
}

TEST_F(Picture, AResetDeviceLoadsItsTexturesAgainOrFailsThePresent) {
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SaveBitmap("reset.bmp", 1, 1, {kRed}, false);
        backend::Texture* texture = backend::LoadTexture(device, "reset.bmp", nullptr, nullptr);
        ASSERT_NE(texture, nullptr);
        // The file changes under it: only a texture made again from the file shows the new colour.
        SaveBitmap("reset.bmp", 1, 1, {kGreen}, false);
        DrainMessages();
        SDL_Event event{};
        event.type = reset;
        SDL_PushEvent(&event);
        PumpSeveralTimes();
        EXPECT_EQ(backend::Present(device), backend::Presented::Shown);
        backend::Clear(device, 0xFFC0C0C0);
        backend::DrawTexture(batch, texture, 0, 0, 1, 1, 5, 5);
        EXPECT_EQ(ReadPixel(5, 5), kGreen) << "the texture was not made again from its file";

        // Its file gone, the texture cannot come back: the frame cannot be shown.
        std::remove("reset.bmp");
        SDL_PushEvent(&event);
        PumpSeveralTimes();
        EXPECT_EQ(backend::Present(device), backend::Presented::Failed);
        backend::ReleaseTexture(texture);
    }
}

TEST_F(Picture, ClosingTheWindowIsReportedAsClose) {
    DrainMessages();
    EXPECT_EQ(backend::PeekWindowMessage(), backend::Message::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(NextMessage(), backend::Message::Close);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->window);
    SDL_PushEvent(&close);
    EXPECT_EQ(NextMessage(), backend::Message::Close);

    // The fullscreen keys are not checked here: without a window manager there is no fullscreen to enter.
}

// Keys pressed through the X server's test extension, as a player would.
struct KeyCase {
    const char* xName;
    uint8_t dik;
};
constexpr KeyCase kKeys[] = {
    {"Escape", 1},   {"space", 57},    {"Left", 203},     {"Right", 205},     {"Down", 208},
    {"Up", 200},     {"Return", 28},   {"KP_Enter", 156}, {"Control_R", 157}, {"Control_L", 29},
    {"Shift_L", 42}, {"Alt_R", 184},   {"Home", 199},     {"End", 207},       {"Prior", 201},
    {"Next", 209},   {"Insert", 210},  {"Delete", 211},   {"KP_Divide", 181}, {"KP_7", 71},
    {"a", 30},       {"q", 16},        {"z", 44},         {"m", 50},          {"1", 2},
    {"0", 11},       {"minus", 12},    {"F1", 59},        {"F10", 68},        {"F11", 87},
    {"F12", 88},     {"Super_L", 219}, {"Menu", 221},     {"Tab", 15},        {"BackSpace", 14},
};

void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// The scan codes down in a state, for readable failures. xdotool holds a modifier of its own for some
// keys (Control for Control_R, Num Lock for the keypad), so those are left out unless asked for.
std::vector<int> Down(const uint8_t state[256], uint8_t wanted) {
    std::vector<int> down;
    for (int i = 0; i < 256; ++i) {
        const bool helper = i == 29 || i == 42 || i == 56 || i == 69;
        if ((state[i] & 0x80) != 0 && (i == wanted || !helper)) down.push_back(i);
    }
    return down;
}

TEST(Keyboard, TheXKeymapReadsEveryKeyWhateverHasTheFocus) {
    backend::Input* input = backend::CreateInput();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->display, nullptr);
    backend::Keyboard* keyboard = backend::CreateKeyboard(input);
    ASSERT_TRUE(backend::SetKeyboardFormat(keyboard));
    ASSERT_NE(input->display, nullptr) << "the X server's keymap was not taken as the evdev one";
    EXPECT_FALSE(backend::SetKeyboardCooperation(keyboard, nullptr));
    uint8_t state[256];
    for (const KeyCase& key : kKeys) {
        SCOPED_TRACE(key.xName);
        Xdotool(std::string("keydown ") + key.xName);
        ASSERT_TRUE(backend::ReadKeyboard(keyboard, state));
        EXPECT_EQ(Down(state, key.dik), std::vector<int>{key.dik});
        Xdotool(std::string("keyup ") + key.xName);
        ASSERT_TRUE(backend::ReadKeyboard(keyboard, state));
        EXPECT_EQ(Down(state, 0), std::vector<int>{});
    }
    backend::ReleaseKeyboard(keyboard);
    backend::ReleaseInput(input);
}

TEST_F(Picture, SdlsKeyStateGivesTheSameCodesAsX) {
    // The reading where there is no X display: only the focused game window sees the keys.
    backend::Input input{nullptr};
    backend::Keyboard keyboard{&input};
    Xdotool("search --name '^picture test$' windowfocus --sync");
    uint8_t state[256];
    for (const KeyCase& key : kKeys) {
        SCOPED_TRACE(key.xName);
        Xdotool(std::string("keydown ") + key.xName);
        std::vector<int> down;
        for (int tries = 0; tries < 100 && down.empty(); ++tries) {
            SDL_Delay(5);
            DrainMessages();
            ASSERT_TRUE(backend::ReadKeyboard(&keyboard, state));
            down = Down(state, key.dik);
        }
        EXPECT_EQ(down, std::vector<int>{key.dik});
        Xdotool(std::string("keyup ") + key.xName);
        for (int tries = 0; tries < 100 && !down.empty(); ++tries) {
            SDL_Delay(5);
            DrainMessages();
            ASSERT_TRUE(backend::ReadKeyboard(&keyboard, state));
            down = Down(state, key.dik);
        }
    }
    SDL_SetWindowFullscreen(window->window, 0);  // F11 above went through the pump too
}

}  // namespace
