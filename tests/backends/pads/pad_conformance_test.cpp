// Every system's pad interface, through its back end's own mapper, does the same in the game: SDL's game
// controller (a virtual one, read by SDL itself), XInput's state and the Gamepad API's standard mapping (as
// the page hands it over) each give one pad state, and each button and the stick then act as their keyboard
// keys do: in play Left, Right and Down move and drop the disc and A starts (Space); on the help and the
// options Up, Down, Left and Right are the arrows, A is Enter and B is Escape; Start is held as Start.
// Nothing on a pad is the game's Escape. The systems' numbers below are their own documentation's, written
// here, not taken from the mappers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "backends/sdl/pad_sdl.h"
#include "backends/web/page.h"
#include "backends/win32/xinput_pad.h"
#include "modern/frame_keys.h"
#include "modern/game_keys.h"
#include "modern/players.h"
#include "modern/settings.h"
#include "platform/dik_codes.h"
#include "platform/player_hooks.h"
#include "platform/players.h"
#include "tests/support/virtual_pad_sdl.h"

namespace {

constexpr size_t kButtons = kPadButtonCount;
constexpr PadButton kAll[kButtons] = {PadButton::Left,  PadButton::Right, PadButton::Down, PadButton::Up,
                                      PadButton::South, PadButton::East,  PadButton::Start};
const char* const kNames[kButtons] = {"Left", "Right", "Down", "Up", "A (south)", "B (east)", "Start"};

// What each system calls the face's buttons.
constexpr SDL_GameControllerButton kSdlButton[kButtons] = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START};
constexpr uint16_t kXInputBit[kButtons] = {0x0004, 0x0008, 0x0002, 0x0001, 0x1000, 0x2000, 0x0010};
constexpr int32_t kStandardIndex[kButtons] = {14, 15, 13, 12, 0, 1, 9};  // of 17 buttons

// SDL's side: a virtual game controller, its state read back through SDL.
class SdlPad {
public:
    bool Open() {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) return false;
        index_ = AttachVirtualGameController("Karvun conformance pad");
        if (index_ < 0) return false;
        joystick_ = SDL_JoystickOpen(index_);
        controller_ = SDL_GameControllerOpen(index_);
        return joystick_ != nullptr && controller_ != nullptr;
    }
    void Close() {
        if (controller_ != nullptr) SDL_GameControllerClose(controller_);
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_Quit();
    }
    // With every button and axis in the masks, virtual button n is the controller's button n, axis n its n.
    PadState Read(int held, int16_t x, int16_t y) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            SDL_JoystickSetVirtualButton(joystick_, b, b == held ? 1 : 0);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
        SDL_GameControllerUpdate();
        return backend::PadFromController(controller_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_GameController* controller_ = nullptr;
};
SdlPad g_sdl;

// The page's side: a standard-mapping pad of 17 buttons, read as karvun_page_read_pads reads it (by the
// indexes the back end hands over), then the back end's record.
PadState StandardPad(int32_t heldIndex, int16_t x, int16_t y) {
    std::array<bool, 17> buttons{};
    if (heldIndex >= 0) buttons[static_cast<size_t>(heldIndex)] = true;
    page::PadRecord record{};
    for (size_t k = 0; k < kButtons; ++k) {
        const uint32_t n = page::kStandardPadButtons[k];
        record.pressed[k] = n < buttons.size() && buttons[n] ? 1 : 0;
    }
    record.stickX = x;
    record.stickY = y;
    return page::PadFromRecord(record);
}

// One system's mapper: the pad state with one face button held (none: -1), and with the stick at (x, y),
// y downward as the face counts it.
struct Mapper {
    const char* system;
    PadState (*button)(int32_t face);
    PadState (*stick)(int16_t x, int16_t y);
};
const Mapper kMappers[] = {
    {"SDL game controller", [](int32_t face) { return g_sdl.Read(face < 0 ? -1 : kSdlButton[face], 0, 0); },
     [](int16_t x, int16_t y) { return g_sdl.Read(-1, x, y); }},
    {"XInput", [](int32_t face) { return win32::PadFromXInput(face < 0 ? 0 : kXInputBit[face], 0, 0); },
     [](int16_t x, int16_t y) {
         return win32::PadFromXInput(0, x, static_cast<int16_t>(y == INT16_MIN ? INT16_MAX : -y));
     }},
    {"standard gamepad mapping",
     [](int32_t face) { return StandardPad(face < 0 ? -1 : kStandardIndex[face], 0, 0); },
     [](int16_t x, int16_t y) { return StandardPad(-1, x, y); }},
};

class PadConformance : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(g_sdl.Open()) << SDL_GetError();
    }
    static void TearDownTestSuite() { g_sdl.Close(); }
    void SetUp() override {
        setenv("KARVUN_FIRST_HELP", "off", 1);
        modern::AttachPlayerHooks();
        modern::UsePlayerSettings({});
        modern::UseInputSettings(true, modern::ExtraKeyTable{});
        DropPlayerEvents();
        Reset();
        // A frame shown, as BeginDraw and EndDraw hand it over: the screens open over it.
        backend::Device* const device = reinterpret_cast<backend::Device*>(0x1000);
        PlayerHooksInUse().frameBegins(device, 0xFF000000);
        PlayerHooksInUse().beforePresent(device);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        headless::SetPadsForTest(nullptr, 0);
        headless::QueuePadsForTest(nullptr, 0);
        headless::QueuePlayerKeysForTest(nullptr, 0);
    }
    // The game's keys of a frame with this pad.
    static std::array<uint8_t, 256> GameKeys(const PadState& pad) {
        std::array<uint8_t, 256> state{};
        headless::SetPadsForTest(&pad, 1);
        modern::EndFrame();
        EXPECT_TRUE(modern::ReadFrameKeys(nullptr, state.data()));
        headless::SetPadsForTest(nullptr, 0);
        modern::EndFrame();
        return state;
    }
};

// The settings each screen starts from: the volume in the middle, so that both ways show.
modern::Settings Start() {
    modern::Settings settings;
    settings.volume.level = 5;
    return settings;
}

// What a screen ended as: its last picture and the settings.
struct Outcome {
    uint64_t lastPicture;
    modern::Settings settings;
    bool operator==(const Outcome&) const = default;
};

// A screen opened with its key, then presses (each a pad state held for one wait, then let go for the next),
// then the keyboard's Escape, which closes whatever is still up.
Outcome ByPad(uint8_t opens, const std::vector<PadState>& presses) {
    modern::UsePlayerSettings(Start());
    std::vector<PadState> states;
    for (const PadState& press : presses) {
        states.push_back(press);
        states.push_back(PadState{});
    }
    headless::QueuePadsForTest(states.data(), static_cast<int32_t>(states.size()));
    const uint8_t escape = DIK_ESCAPE;
    headless::QueuePlayerKeysForTest(&escape, 1);
    PlayerEvent open;
    open.code = opens;
    backend::PostPlayerEvent(open);
    EXPECT_FALSE(PumpPlayers());
    EXPECT_FALSE(modern::IsPaused());
    headless::SetPadsForTest(nullptr, 0);
    return {headless::PlayerPrimitivesForTest().lastPicture, modern::PlayerSettings()};
}

// The same with the keyboard's keys.
Outcome ByKeys(uint8_t opens, std::vector<uint8_t> keys) {
    modern::UsePlayerSettings(Start());
    headless::QueuePadsForTest(nullptr, 0);
    keys.push_back(DIK_ESCAPE);
    headless::QueuePlayerKeysForTest(keys.data(), static_cast<int32_t>(keys.size()));
    PlayerEvent open;
    open.code = opens;
    backend::PostPlayerEvent(open);
    EXPECT_FALSE(PumpPlayers());
    EXPECT_FALSE(modern::IsPaused());
    return {headless::PlayerPrimitivesForTest().lastPicture, modern::PlayerSettings()};
}

// Each mapper fills every field of the face: each button its own field alone, the stick both axes.
TEST_F(PadConformance, EveryMapperFillsEachButtonOfTheFaceAndTheStick) {
    for (const Mapper& m : kMappers) {
        SCOPED_TRACE(m.system);
        const PadState none = m.button(-1);
        for (size_t f = 0; f < kButtons; ++f)
            EXPECT_FALSE(none.*kPadStateButtons[f]) << kNames[f];
        for (size_t f = 0; f < kButtons; ++f) {
            SCOPED_TRACE(kNames[f]);
            const PadState pad = m.button(static_cast<int32_t>(f));
            for (size_t other = 0; other < kButtons; ++other)
                EXPECT_EQ(pad.*kPadStateButtons[other], other == f) << kNames[other];
            EXPECT_EQ(pad.stickX, 0);
            EXPECT_EQ(pad.stickY, 0);
        }
        for (const auto& [x, y] :
             {std::pair<int16_t, int16_t>{-32768, 0}, {32767, 0}, {0, 32767}, {0, -32767}, {1234, -4321}}) {
            const PadState pad = m.stick(x, y);
            EXPECT_EQ(pad.stickX, x);
            EXPECT_EQ(pad.stickY, y);
        }
    }
}

// In play: the d-pad and the stick move and drop the disc, A is Space, and Up, B and Start are no key of the
// game; nothing is Escape, on any system.
TEST_F(PadConformance, InPlayEachButtonIsTheSameKeyOnEverySystemAndNoneEndsTheGame) {
    const uint8_t kGameKey[kButtons] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, 0, DIK_SPACE, 0, 0};
    const uint8_t kGameKeys[] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_SPACE, DIK_ESCAPE};
    for (const Mapper& m : kMappers) {
        SCOPED_TRACE(m.system);
        for (size_t f = 0; f < kButtons; ++f) {
            SCOPED_TRACE(kNames[f]);
            const std::array<uint8_t, 256> keys = GameKeys(m.button(static_cast<int32_t>(f)));
            for (const uint8_t code : kGameKeys)
                EXPECT_EQ(keys[code] != 0, code == kGameKey[f]) << "key " << int{code};
        }
        const struct {
            int16_t x, y;
            uint8_t key;
        } sticks[] = {{-32768, 0, DIK_LEFT}, {32767, 0, DIK_RIGHT}, {0, 32767, DIK_DOWN}, {0, -32768, 0}};
        for (const auto& s : sticks) {
            const std::array<uint8_t, 256> keys = GameKeys(m.stick(s.x, s.y));
            for (const uint8_t code : kGameKeys)
                EXPECT_EQ(keys[code] != 0, code == s.key)
                    << "stick " << s.x << "," << s.y << " key " << int{code};
        }
    }
}

// On the help and the options: each button does what its keyboard key does (the same last picture and the
// same settings), on every system, and each does something (its key's outcome is not that of no press).
// After the button, a Right shows where the options' cursor went.
TEST_F(PadConformance, OnTheHelpAndTheOptionsEachButtonIsItsKeyOnEverySystem) {
    const uint8_t kScreenKey[] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_UP, DIK_RETURN, DIK_ESCAPE};
    for (const uint8_t screen : {uint8_t{DIK_F1}, uint8_t{DIK_F2}}) {
        SCOPED_TRACE(screen == DIK_F1 ? "the help" : "the options");
        const Outcome untouched = ByKeys(screen, {DIK_RIGHT});
        for (size_t f = 0; f < std::size(kScreenKey); ++f) {
            SCOPED_TRACE(kNames[f]);
            const Outcome byKey = ByKeys(screen, {kScreenKey[f], DIK_RIGHT});
            EXPECT_FALSE(byKey == untouched) << "the key did nothing here";
            for (const Mapper& m : kMappers) {
                SCOPED_TRACE(m.system);
                const PadState right = m.button(static_cast<int32_t>(PadButton::Right));
                EXPECT_TRUE(ByPad(screen, {m.button(static_cast<int32_t>(f)), right}) == byKey);
            }
        }
        // The stick as the d-pad.
        for (const Mapper& m : kMappers) {
            SCOPED_TRACE(m.system);
            const PadState right = m.button(static_cast<int32_t>(PadButton::Right));
            EXPECT_TRUE(ByPad(screen, {m.stick(0, 32767), right}) == ByKeys(screen, {DIK_DOWN, DIK_RIGHT}));
            EXPECT_TRUE(ByPad(screen, {m.stick(-32768, 0), right}) == ByKeys(screen, {DIK_LEFT, DIK_RIGHT}));
        }
    }
}

}  // namespace
