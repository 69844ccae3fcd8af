// The fatal box's English lines: every message of the game that a player can act on has one, a file's
// names the file and, once the program says it, where the files belong.
#include <gtest/gtest.h>

#include "platform/fatal_help.h"

namespace {

TEST(FatalHelp, EachKindOfFailureSaysWhatToDo) {
    struct Case {
        const char* message;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"パフォーマンスの作成 Error!!",
         "No sound device could be opened. To play without sound, start the game "
         "with --no-sound, or write sound=off in settings.ini."},
        {"COMの初期化 Error!!", "No sound device could be opened."},
        {"サウンドのプレイ Error!!", "The sound device stopped working."},
        {"g_pD3D->CreateDevice", "The picture could not be drawn"},
        {"g_pd3dDevice->Present", "The picture could not be drawn"},
        {"g_pKeyboard->Acquire", "The keyboard could not be read."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FatalHelp(c.message).rfind(c.expectedStart, 0), 0u)
            << c.message << ": " << FatalHelp(c.message);
}

// A display that cannot be reached is no graphics driver's fault: the video system's own reason tells it.
TEST(FatalHelp, NoDisplayIsToldAsSuch) {
    const char* noDisplay = "SDL_InitSubSystem(SDL_INIT_VIDEO): x11,wayland not available";
    for (const char* message : {"Direct3DCreate9", "g_pD3D->CreateDevice"}) {
        EXPECT_EQ(FatalHelp(message, noDisplay).rfind("No display could be reached", 0), 0u) << message;
        EXPECT_EQ(
            FatalHelp(message, "SDL_CreateRenderer: no renderer").rfind("The picture could not be drawn", 0),
            0u)
            << message;
    }
    EXPECT_EQ(FatalHelp("g_pKeyboard->Acquire", noDisplay).rfind("The keyboard", 0), 0u);
}

TEST(FatalHelp, AFileOfTheGameIsNamedWithTheProgramsHint) {
    SetGameFilesHint(nullptr);
    EXPECT_EQ(FatalHelp("Ton\\ball01.wav が見つからない(InitSprite)"),
              "The game's file Ton\\ball01.wav is missing or cannot be read.");
    SetGameFilesHint("Keep the Bild and Ton folders beside karvun.exe.");
    EXPECT_EQ(FatalHelp("Bild\\Ranking.bmp が見つからない(InitSprite)"),
              "The game's file Bild\\Ranking.bmp is missing or cannot be read. Keep the Bild and Ton folders "
              "beside karvun.exe.");
    EXPECT_EQ(FatalHelp("Bild\\Karvun.bmp のサイズが256でない(InitSprite)"),
              "The picture Bild\\Karvun.bmp is not 256 x 256 pixels. Keep the Bild and Ton folders beside "
              "karvun.exe.");
    SetGameFilesHint(nullptr);
}

TEST(FatalHelp, OtherTextsHaveNone) {
    for (const char* message :
         {"", "Error!!", "g_pD3D->CreateDevice ", "(InitSprite)", "が見つからない(InitSprite)x"})
        EXPECT_EQ(FatalHelp(message), "") << message;
    EXPECT_EQ(FatalHelp(nullptr), "");
}

}  // namespace
