// The fatal paths: every failing platform call and every bad asset ends the run with its own message on
// stderr, exit status 1, no summary line, and the ranking file as start-up left it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/loop/play_rules.h"
#include "tests/support/sim_run.h"

namespace simtest {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FatalCase {
    const char* failing;  // KARVUN_HEADLESS_FAIL
    const char* message;
};

// The ranking file is rewritten at start-up with the same values, so it must come out byte for byte.
void ExpectFatal(const SimDir& dir, const SimOptions& options, const std::string& message,
                 const std::string& label) {
    SCOPED_TRACE(label);
    const SimResult run = dir.Run(options);
    EXPECT_EQ(run.exitStatus, 1) << "a fatal error must not report success";
    EXPECT_EQ(run.err, "Error!!: " + message + "\n");
    const std::string out = ReadFile(run.stdoutPath);
    EXPECT_EQ(out.find("end "), std::string::npos) << "a summary line after a fatal error";
    EXPECT_EQ(dir.Read("Karvun.dat"), RankingFileBytes(70, 50, 30));
}

TEST(Fatal, EachFailingPrimitiveEndsTheRunWithItsMessage) {
    const FatalCase cases[] = {
        // A window that failed to appear leaves a null handle, on which the device cannot be made.
        {"CreateGameWindow", "g_pD3D->CreateDevice"},
        {"CreateVideo", "Direct3DCreate9"},
        {"CreateDevice", "g_pD3D->CreateDevice"},
        {"CreateSpriteBatch", "D3DXCreateSprite"},
        {"LoadTexture", "Bild\\Karvun.bmp が見つからない(InitSprite)"},
        {"BeginScene", "g_pd3dDevice->BeginScene"},
        {"BeginBatch", "gg_pD3DXSprite->Begin"},
        {"EndBatch", "g_pD3DXSprite->End()"},
        {"EndScene", "g_pd3dDevice->EndScene()"},
        {"Present", "g_pd3dDevice->Present"},
        {"CreateInput", "DirectInput8Create"},
        {"CreateKeyboard", "g_pDI->CreateDevice"},
        {"SetKeyboardFormat", "g_pKeyboard->SetDataFormat"},
        {"SetKeyboardCooperation", "g_pKeyboard->SetCooperativeLevel"},
        {"AcquireKeyboard", "g_pKeyboard->Acquire"},
        {"StartSoundSystem", "COMの初期化 Error!!"},
        {"CreatePerformance", "パフォーマンスの作成 Error!!"},
        {"InitAudio", "パフォーマンスの初期化 Error!!"},
        {"CreateLoader", "ローダーの作成 Error!!"},
        {"LoadSound", "Ton\\ball01.wav が見つからない(InitSprite)"},
        {"CreateAudioPath", "オーディオパスの作成 Error!!"},
        {"DownloadSound", "バンドのダウンロード Error!!"},
        // Start-up order: window, device, keyboard, sound system; then the sounds; then the atlases.
        {"CreateLoader,CreateKeyboard", "g_pDI->CreateDevice"},
        {"CreateInput,CreateDevice", "g_pD3D->CreateDevice"},
        {"LoadTexture,LoadSound", "Ton\\ball01.wav が見つからない(InitSprite)"},
        {"CreateSpriteBatch,DownloadSound", "バンドのダウンロード Error!!"},
        {"Present,StartSoundSystem", "COMの初期化 Error!!"},
    };
    for (const FatalCase& c : cases) {
        SimDir dir;
        dir.WriteBytes("Karvun.dat", RankingFileBytes(70, 50, 30));
        SimOptions options;
        options.frames = 50;
        options.keys = ScriptText({{5, {}}, {1, {kSpace}}, {40, {kDown}}});
        options.failing = c.failing;
        ExpectFatal(dir, options, c.message, c.failing);
        EXPECT_EQ(ReadFile(dir.File(".stdout")), "") << c.failing << ": no frame ran";
    }
}

TEST(Fatal, BadAssetsEndTheRunNamingTheFile) {
    struct AssetCase {
        const char* label;
        void (*spoil)(const SimDir& dir);
        const char* message;
    };
    const AssetCase cases[] = {
        {"missing ranking atlas", [](const SimDir& d) { d.Remove("Bild/Ranking.bmp"); },
         "Bild\\Ranking.bmp が見つからない(InitSprite)"},
        {"missing board atlas", [](const SimDir& d) { d.Remove("Bild/Karvun.bmp"); },
         "Bild\\Karvun.bmp が見つからない(InitSprite)"},
        {"board atlas 256x128", [](const SimDir& d) { d.WriteBitmap("Bild/Karvun.bmp", 256, 128); },
         "Bild\\Karvun.bmp のサイズが256でない(InitSprite)"},
        {"ranking atlas 128x256", [](const SimDir& d) { d.WriteBitmap("Bild/Ranking.bmp", 128, 256); },
         "Bild\\Ranking.bmp のサイズが256でない(InitSprite)"},
        {"board atlas not a bitmap", [](const SimDir& d) { d.WriteBytes("Bild/Karvun.bmp", "not a bitmap"); },
         "Bild\\Karvun.bmp が見つからない(InitSprite)"},
        {"missing dora_b", [](const SimDir& d) { d.Remove("Ton/dora_b.wav"); },
         "Ton\\dora_b.wav が見つからない(InitSprite)"},
        {"dora_b not a wave", [](const SimDir& d) { d.WriteBytes("Ton/dora_b.wav", "RIFF\4\0\0\0JUNK"); },
         "Ton\\dora_b.wav が見つからない(InitSprite)"},
        {"cancel03 is a bitmap", [](const SimDir& d) { d.WriteBitmap("Ton/cancel03.wav", 4, 4); },
         "Ton\\cancel03.wav が見つからない(InitSprite)"},
        {"first sound missing", [](const SimDir& d) { d.Remove("Ton/ball01.wav"); },
         "Ton\\ball01.wav が見つからない(InitSprite)"},
        // The sounds load before the atlases.
        {"sound and atlas missing",
         [](const SimDir& d) {
             d.Remove("Ton/taiko01b.wav");
             d.Remove("Bild/Karvun.bmp");
         },
         "Ton\\taiko01b.wav が見つからない(InitSprite)"},
        {"both atlases bad",
         [](const SimDir& d) {
             d.WriteBitmap("Bild/Karvun.bmp", 255, 256);
             d.Remove("Bild/Ranking.bmp");
         },
         "Bild\\Karvun.bmp のサイズが256でない(InitSprite)"},
    };
    for (const AssetCase& c : cases) {
        SimDir dir;
        dir.WriteBytes("Karvun.dat", RankingFileBytes(70, 50, 30));
        c.spoil(dir);
        SimOptions options;
        options.frames = 50;
        ExpectFatal(dir, options, c.message, c.label);
        EXPECT_EQ(ReadFile(dir.File(".stdout")), "") << c.label;
    }
}

TEST(Fatal, ASoundThatFailsInPlayEndsTheRunWithoutSavingTheScore) {
    SimDir probe;
    SimOptions options;
    options.frames = 1000;
    options.keys = ScriptText(DropGame());
    const auto frames = probe.RunFrames(options);
    size_t firstSound = 0;
    while (firstSound < frames.size() && frames[firstSound].sounds.empty())
        ++firstSound;
    ASSERT_LT(firstSound, frames.size());
    ASSERT_GT(frames[firstSound - 1].current, 0) << "the score must be worth saving when the sound fails";

    SimDir dir;
    dir.WriteBytes("Karvun.dat", RankingFileBytes(70, 50, 30));
    options.failing = "StartSound";
    ExpectFatal(dir, options, "サウンドのプレイ Error!!", "StartSound");
    // Every frame before the sound's frame ran and was traced; that frame was not finished.
    std::vector<Frame> seen;
    ReadTrace(dir.File(".stdout"), [&seen](const Frame& f) { seen.push_back(f); });
    EXPECT_EQ(seen.size(), firstSound);
}

// Start-up writes an existing ranking file back before any platform call, as the original did; a missing
// one is made only once the run has started, so a start that fails at its first platform call leaves none.
TEST(Fatal, StartUpWritesAnExistingRankingFileBeforeAnyPlatformCallAndMakesNone) {
    {
        SimDir dir;
        dir.WriteBytes("Karvun.dat", "[Ranking]\r\nten_1=70\r\n");
        SimOptions options;
        options.failing = "CreateVideo";
        const SimResult run = dir.Run(options);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "Error!!: Direct3DCreate9\n");
        EXPECT_EQ(dir.Read("Karvun.dat"), "[Ranking]\r\nten_1=70\r\nten_2=0\r\nten_3=0\r\n");
    }
    for (const char* failing : {"CreateVideo", "LoadTexture", ""}) {
        SCOPED_TRACE(*failing != '\0' ? failing : "nothing failing");
        SimDir dir;
        SimOptions options;
        options.frames = 30;
        options.failing = failing;
        const SimResult run = dir.Run(options);
        EXPECT_EQ(run.exitStatus, *failing != '\0' ? 1 : 0);
        EXPECT_EQ(dir.Exists("Karvun.dat"), *failing == '\0') << "made only by a run that started";
    }
}

}  // namespace
}  // namespace simtest
