// The game in a web page: the web back end under the game's own entry function. The ranking and the settings
// live in the page's localStorage (platform/profile/profile_file_web.cpp), the game's files in the data the
// page downloaded with it. Every game played is recorded, for the page to download; a recording loaded
// through the page is shown instead of reading the keys, its scores ranked in a copy of the ranking.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/web/page.h"
#include "formats/key_script.h"
#include "game/board.h"
#include "game/ranking.h"
#include "loop/main_loop.h"
#include "modern/assists.h"
#include "modern/daily_game.h"
#include "modern/daily_keeper.h"
#include "modern/daily_recording.h"
#include "modern/frame_keys.h"
#include "modern/game_keys.h"
#include "modern/help_pages.h"
#include "modern/language.h"
#include "modern/player_settings.h"
#include "modern/replay_file.h"
#include "modern/replay_recorder.h"
#include "modern/translation.h"
#include "platform/end_requests.h"
#include "platform/host_path.h"
#include "platform/profile/profile_file.h"
#include "programs/players_attach.h"

namespace {

constexpr const char* kRanking = "Karvun.dat";
constexpr const char* kReplayRanking = "replay/Karvun.dat";
constexpr const char* kSettings = "settings.ini";
constexpr const char* kRecording = "/recording.keys";
constexpr const char* kReplay = "/replay.keys";

ReplayRecorder g_recorder;
headless::KeyScript g_replay;
int32_t g_previousState = 0;
int32_t g_passes = 0;

EM_JS(void, ForgetStored, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// Today's game's recording as it ends, into the page's storage, where the page keeps the last 30 days.
void KeepInPage(modern::DailyPass pass) {
    if (pass != modern::DailyPass::Ended) return;
    const modern::DailyResult& result = modern::LastDailyResult();
    if (!result.recording.empty()) karvun_page_keep_recording(result.recording.c_str());
}

// The browser's languages, best first (navigator.languages), one a line, into out (cut to size bytes).
EM_JS(void, BrowserLanguages, (char* out, int size), {
    const names =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    stringToUTF8(names.join("\n"), out, size);
});

std::vector<std::string> PageLanguages() {
    char list[512] = {};
    BrowserLanguages(list, sizeof list);
    std::vector<std::string> names;
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        names.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return names;
}

void AfterPass(const FrameView& view) {
    karvun_page_view(g_passes++, view.state, view.board.pieceColumn, view.board.pieceRow,
                     view.ranking.current);
    const modern::DailyPass daily = modern::NoteDailyPass(view.state);
    if (!modern::IsReplaying()) {
        modern::KeepDailyPass(daily, modern::FrameKeys(), view.ranking, ruleCounters.landingCounter);
        KeepInPage(daily);
    }
    if (!g_recorder.IsOpen()) return;
    const uint8_t* keys = modern::FrameKeys();
    g_recorder.AddFrame(keys);
    if (GameStartsOrEnds(g_previousState, view.state, (keys[DIK_SPACE] & 0x80) != 0)) g_recorder.Flush();
    g_previousState = view.state;
}

// A recording loaded through the page: shown instead of the keys, ranked in a copy of the player's ranking.
bool StartReplay(const std::string& text) {
    if (std::FILE* file = std::fopen(kReplay, "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::string error;
    std::optional<daily::Day> day;
    const int64_t frames = LoadReplay(kReplay, g_replay, error, nullptr, &day);
    if (frames == 0) {
        std::fprintf(stderr, "karvun: the recording loaded: %s\n", error.c_str());
        karvun_page_refuse_replay(error.c_str());
        return false;
    }
    if (day) {
        modern::UseDailyDay(*day);
        modern::ArmDailyGame(false);
    }
    std::string ranking;
    const ProfileFileState state = ReadProfileFile(kRanking, ranking);
    std::string why;
    RewriteProfileFile(
        kReplayRanking,
        [&](std::string& bytes) {
            bytes = state == ProfileFileState::Read ? ranking : std::string();
            return ProfileEdit::Changed;
        },
        why);
    SetRankingFile(kReplayRanking);
    modern::SetReplay([](int64_t frame, uint8_t keys[256]) { g_replay.StateAt(frame, keys); }, frames);
    return true;
}

}  // namespace

extern "C" {

// The page asks for the recording so far before it downloads it.
EMSCRIPTEN_KEEPALIVE void karvun_web_flush_recording() {
    if (g_recorder.IsOpen()) g_recorder.Flush();
}

// The page is going away (closed, reloaded, navigated from): the game's score and the player's settings are
// saved as when the window is closed, and the program ends there.
EMSCRIPTEN_KEEPALIVE void karvun_web_page_gone() {
    modern::SavePlayerSettings();
    EndForLostDisplay("of the page");
}
}

int main() {
    modern::UseSystemLanguages(PageLanguages());
    // The WebAssembly runtime starts with the umask 0777, which would leave the recording unreadable.
    umask(022);
    SetDataRoot(nullptr, "karvun: the game's files are those the page downloaded with it (karvun.data)");
    SetRankingFile(kRanking);
    modern::PlayersAttach players;
    players.settingsFile = kSettings;
    players.words = modern::PlacesWords::Browser;
    // TRANSLATORS: where the page keeps the scores and the settings, on the help's last page.
    players.scoresShown = modern::TrNoop("this browser's storage");
    players.settingsShown = modern::TrNoop("this browser's storage");
    players.noDeviceHint = modern::TrNoop("Allow sound for this page in the browser and load it again");
    players.afterPass = AfterPass;
    modern::AttachPlayers(players);
    modern::OfferReplayFaster();
    const int32_t replayLength = karvun_page_take_replay(nullptr);
    if (replayLength >= 0) {
        std::string text(static_cast<size_t>(replayLength) + 1, '\0');
        karvun_page_take_replay(text.data());
        text.resize(static_cast<size_t>(replayLength));
        if (!StartReplay(text)) return 0;  // the page says why; nothing is played
    }
    if (!modern::IsReplaying()) {
        std::string error;
        if (!g_recorder.Open(kRecording, error)) std::fprintf(stderr, "karvun: %s\n", error.c_str());
        // D starts today's game, by the clock of the visitor's machine.
        daily::Day today;
        std::string why;
        if (modern::TodayByClock(today, why)) {
            modern::UseDailyDay(today);
            modern::UseDailyFolder("", today);
        }
    }
    const int status = WinMain();
    modern::SavePlayerSettings();
    std::string error;
    g_recorder.Close(error);
    if (modern::IsReplaying()) ForgetStored(kReplayRanking);
    karvun_page_game_over();
    return status;
}
