// The fatal messages' English lines, found by the game's own message.
#include "platform/fatal_help.h"

#include <cstring>
#include <string_view>

namespace {

// FatalHelp turns the game's message into an English line in three steps: a lost display told by
// the reason, then an exact match in the table, then the endings that FileHelp knows. The first
// that fits wins, and an unknown message gives an empty string. The hint and the stderr choice are
// plain settings kept for the whole process.
const char* g_filesHint = nullptr;

struct HelpLine {
    const char* message;  // the game's message exactly
    const char* help;
};

constexpr const char* kSoundDevice =
    "No sound device could be opened. To play without sound, start the game with --no-sound, or write "
    "sound=off in settings.ini.";
constexpr const char* kSoundStopped =
    "The sound device stopped working. To play without sound, start the game with --no-sound, or write "
    "sound=off in settings.ini.";
constexpr const char* kPicture =
    "The picture could not be drawn: the graphics device or its driver failed. Update the graphics "
    "driver and start the game again.";
constexpr const char* kKeyboard = "The keyboard could not be read. Start the game again.";
constexpr const char* kNoDisplay =
    "No display could be reached: start the game in a desktop session (DISPLAY or WAYLAND_DISPLAY names "
    "it), or check that the display allows it.";
bool g_helpOnStderr = false;

// Matched byte for byte, so each entry must keep the game's exact spelling and encoding, odd ones
// such as the doubled g included. Sound failures while setting up get kSoundDevice, later ones
// kSoundStopped.
constexpr HelpLine kLines[] = {
    {"COMの初期化 Error!!", kSoundDevice},
    {"パフォーマンスの作成 Error!!", kSoundDevice},
    {"パフォーマンスの初期化 Error!!", kSoundDevice},
    {"ローダーの作成 Error!!", kSoundDevice},
    {"オーディオパスの作成 Error!!", kSoundStopped},
    {"バンドのダウンロード Error!!", kSoundStopped},
    {"サウンドのプレイ Error!!", kSoundStopped},
    {"Direct3DCreate9", kPicture},
    {"g_pD3D->CreateDevice", kPicture},
    {"D3DXCreateSprite", kPicture},
    {"g_pd3dDevice->BeginScene", kPicture},
    {"gg_pD3DXSprite->Begin", kPicture},
    {"g_pD3DXSprite->End()", kPicture},
    {"g_pd3dDevice->EndScene()", kPicture},
    {"g_pd3dDevice->Present", kPicture},
    {"DirectInput8Create", kKeyboard},
    {"g_pDI->CreateDevice", kKeyboard},
    {"g_pKeyboard->SetDataFormat", kKeyboard},
    {"g_pKeyboard->SetCooperativeLevel", kKeyboard},
    {"g_pKeyboard->Acquire", kKeyboard},
};

// The game's two messages about one of its files: "NAME が見つからない(InitSprite)" and
// "NAME のサイズが256でない(InitSprite)". The label is the routine's name even for a sound file.
constexpr std::string_view kMissing = " が見つからない(InitSprite)";
// The leading space belongs to the ending, so cutting it off leaves the bare file name.
constexpr std::string_view kWrongSize = " のサイズが256でない(InitSprite)";

// With no hint set, "a.bmp が見つからない(InitSprite)" becomes "The game's file a.bmp is missing or
// cannot be read."
std::string FileHelp(std::string_view message) {
    std::string line;
    if (message.ends_with(kMissing)) {
        const std::string_view name = message.substr(0, message.size() - kMissing.size());
        line = "The game's file " + std::string(name) + " is missing or cannot be read.";
    } else if (message.ends_with(kWrongSize)) {
        const std::string_view name = message.substr(0, message.size() - kWrongSize.size());
        line = "The picture " + std::string(name) + " is not 256 x 256 pixels.";
    } else {
        // Returns before the hint is added, so a message that is not about a file stays without
        // help.
        return {};
    }
    if (g_filesHint != nullptr) line += std::string(" ") + g_filesHint;
    return line;
}

}  // namespace

// Only the pointer is kept, so the text must stay valid as long as FatalHelp may be called.
void SetGameFilesHint(const char* hint) {
    g_filesHint = hint;
}

// FatalHelp prints nothing itself; whoever shows the message reads this choice.
void SetFatalHelpOnStderr(bool on) {
    g_helpOnStderr = on;
}

bool FatalHelpOnStderr() {
    return g_helpOnStderr;
}

std::string FatalHelp(const char* message, const char* reason) {
    if (message == nullptr) return {};
    // The video system's start found no display to reach: no driver of the graphics would help.
    const bool videoStart =
        std::strcmp(message, "Direct3DCreate9") == 0 || std::strcmp(message, "g_pD3D->CreateDevice") == 0;
    // Must come before the table, which holds both messages too and would blame the graphics
    // driver. A null reason falls through to that answer.
    if (videoStart && reason != nullptr && std::strstr(reason, "SDL_INIT_VIDEO") != nullptr)
        return kNoDisplay;
    for (const HelpLine& line : kLines)
        if (std::strcmp(message, line.message) == 0) return line.help;
    return FileHelp(message);
}
