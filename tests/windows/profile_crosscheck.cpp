// The game's profile reader and writer against the Windows profile functions themselves, on a table of
// ranking files, and copies of the game saving to one ranking file at once. Where Wine is known to differ
// from Windows, the row gives what Windows does and the game is held to that; under Wine the system's
// answer for such a row is only shown.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/ranking.h"
#include "platform/failed_save.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

using namespace std::string_literals;

constexpr const char* kMissing = "\x01(no file)";

struct ReadCase {
    const char* name;
    std::string file;  // kMissing for no file
    const char* key;
    unsigned size;
    const char* windows;  // what Windows reads where Wine differs; nullptr where Wine agrees
};

// Every read asks for the key in section "Ranking" with the default "0", as the game does.
const ReadCase kReadCases[] = {
    {"CrLf", "[Ranking]\r\nten_1=42\r\nten_2=7\r\n", "ten_2", 10, nullptr},
    {"LfOnly", "[Ranking]\nten_1=42\nten_2=7\n", "ten_2", 10, nullptr},
    {"CrOnly", "[Ranking]\rten_1=42\rten_2=7\r", "ten_2", 10, nullptr},
    {"NamesIgnoreCase", "[rAnKiNg]\r\nTEN_1=42\r\n", "Ten_1", 10, nullptr},
    {"BlanksAroundNamesAndValue", "  [ Ranking ]\r\n \t ten_1 \t= \t42 \t\r\n", "ten_1", 10, nullptr},
    {"OuterQuotesRemoved", "[Ranking]\r\nten_1=\"42\"\r\nten_2='7'\r\n", "ten_1", 10, nullptr},
    {"MismatchedQuotesKept", "[Ranking]\r\nten_1=\"42'\r\n", "ten_1", 10, nullptr},
    {"CommentIsNoKey", "[Ranking]\r\n;ten_1=5\r\nten_1=6\r\n", "ten_1", 10, nullptr},
    {"NoInlineComment", "[Ranking]\r\nten_1=5 ;x\r\n", "ten_1", 10, nullptr},
    {"FirstDuplicateKey", "[Ranking]\r\nten_1=1\r\nten_1=2\r\n", "ten_1", 10, nullptr},
    {"FirstDuplicateSection", "[Ranking]\r\nten_1=1\r\n[Ranking]\r\nten_2=2\r\n", "ten_2", 10, nullptr},
    {"OtherSectionsKey", "[Other]\r\nten_1=1\r\n[Ranking]\r\nten_1=2\r\n", "ten_1", 10, nullptr},
    {"LinesBeforeHeader", "ten_1=1\r\n[Ranking]\r\n", "ten_1", 10, nullptr},
    {"TextAfterHeader", "[Ranking] old scores\r\nten_1=3\r\n", "ten_1", 10, nullptr},
    {"EmptyValue", "[Ranking]\r\nten_1=\r\n", "ten_1", 10, nullptr},
    {"TenDigitsCutToNine", "[Ranking]\r\nten_1=1234567890\r\n", "ten_1", 10, nullptr},
    {"MinimumFitsTwelve", "[Ranking]\r\nten_1=-2147483648\r\n", "ten_1", 12, nullptr},
    {"SizeOne", "[Ranking]\r\nten_1=42\r\n", "ten_1", 1, nullptr},
    {"MissingKey", "[Ranking]\r\nten_2=1\r\n", "ten_1", 10, nullptr},
    {"MissingSection", "[Other]\r\nten_1=1\r\n", "ten_1", 10, nullptr},
    {"EmptyFile", "", "ten_1", 10, nullptr},
    {"MissingFile", kMissing, "ten_1", 10, nullptr},
    {"Utf16LeFile", "\xFF\xFE[\0R\0a\0n\0k\0i\0n\0g\0]\0\r\0\n\0t\0e\0n\0_\0001\0=\0004\0002\0\r\0\n\0"s,
     "ten_1", 10, nullptr},
    // Wine reads a UTF-8 mark as a mark; Windows sees junk before the first header.
    {"Utf8MarkHidesFirstHeader", "\xEF\xBB\xBF[Ranking]\r\nten_1=3\r\n", "ten_1", 10, "0"},
    // Wine reads a UTF-16BE file; Windows does not understand its mark.
    {"Utf16BeMarkNotUnderstood", "\xFE\xFF\0[\0R\0a\0n\0k\0i\0n\0g\0]\0\r\0\n\0t\0e\0n\0_\0001\0=\0004"s,
     "ten_1", 10, "0"},
    // Wine takes a line without ']' for no header; Windows ends the name at the end of the line.
    {"HeaderWithoutBracket", "[Ranking\r\nten_1=3\r\n", "ten_1", 10, "3"},
    // Wine ends the name at the last ']'; Windows at the first.
    {"NameEndsAtFirstBracket", "[Ranking]x]\r\nten_1=3\r\n", "ten_1", 10, "3"},
    // Wine trims Ctrl-Z like white space; Windows keeps it in the value.
    {"CtrlZKept", "[Ranking]\r\nten_1=7\x1A\r\n", "ten_1", 10, "7\x1A"},
    // Wine finds a comment line when asked for it by its name; Windows never does.
    {"CommentCannotBeAskedFor", "[Ranking]\r\n;ten_1=5\r\n", ";ten_1", 10, "0"},
};

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

struct WriteCase {
    const char* name;
    std::string file;  // kMissing for no file
    std::vector<Write> writes;
    std::optional<std::string> windows;  // the bytes Windows leaves, where Wine differs
};

const std::optional<std::string> kWineAgrees;

const WriteCase kWriteCases[] = {
    {"NewFile", kMissing, {{"Ranking", "ten_1", "9"}}, kWineAgrees},
    {
        "GameFirstStart",
        kMissing,
        {{"Ranking", "ten_1", "0"}, {"Ranking", "ten_2", "0"}, {"Ranking", "ten_3", "0"}},
        kWineAgrees,
    },
    {"EmptyFile", "", {{"Ranking", "ten_1", "9"}}, kWineAgrees},
    {"ReplaceKeepsPlace",
     "[Ranking]\r\nten_1=1\r\nten_2=2\r\nten_3=3\r\n",
     {{"Ranking", "ten_2", "-20"}},
     kWineAgrees},
    {"NewKeyInsideSection",
     "[Ranking]\r\nten_1=1\r\n[Other]\r\nx=y\r\n",
     {{"Ranking", "ten_2", "9"}},
     kWineAgrees},
    {"KeyKeepsFileCase", "[RANKING]\r\nTEN_1=1\r\n", {{"Ranking", "ten_1", "9"}}, kWineAgrees},
    {"NewSectionAfterLastLineWithoutEnding", "[Other]\r\na=1", {{"Ranking", "ten_1", "9"}}, kWineAgrees},
    {
        "BuildUp",
        kMissing,
        {{"App1", "key1", "string1"},
         {"App1", "key2", "string2"},
         {"App2", "key4", "string4"},
         {"App1", "key3", "string3"},
         {"App3", "key5", "string5"}},
        kWineAgrees,
    },
    {"NegativeAndLongest", "[Ranking]\r\nten_1=0\r\n", {{"Ranking", "ten_1", "-2147483648"}}, kWineAgrees},
    {
        "Utf16LeFileStaysUtf16",
        "\xFF\xFE[\0R\0a\0n\0k\0i\0n\0g\0]\0\r\0\n\0t\0e\0n\0_\0001\0=\0001\0\r\0\n\0"s,
        {{"Ranking", "ten_1", "9"}},
        kWineAgrees,
    },
    // Wine writes every line of the file anew; Windows keeps the lines it does not change.
    {"OtherLinesKept",
     "; scores\r\n[Before]\r\n  a = 1 \r\n\r\n[Ranking]\r\nten_1=1\r\n",
     {{"Ranking", "ten_1", "9"}},
     "; scores\r\n[Before]\r\n  a = 1 \r\n\r\n[Ranking]\r\nten_1=9\r\n"},
    {"LfLinesKept",
     "[Ranking]\nten_1=1\nten_2=2\n",
     {{"Ranking", "ten_1", "9"}},
     "[Ranking]\nten_1=9\r\nten_2=2\n"},
    // Wine puts a new key after the section's closing comments; Windows before them.
    {"NewKeyBeforeClosingComment",
     "[Ranking]\r\nten_1=1\r\n;end\r\n",
     {{"Ranking", "ten_2", "9"}},
     "[Ranking]\r\nten_1=1\r\nten_2=9\r\n;end\r\n"},
    // A file holding only the UTF-16 mark: Windows counts the mark as the start of a line.
    {"Utf16LeMarkOnly",
     "\xFF\xFE",
     {{"Ranking", "ten_1", "9"}},
     "\xFF\xFE\r\0\n\0[\0R\0a\0n\0k\0i\0n\0g\0]\0\r\0\n\0t\0e\0n\0_\0001\0=\0009\0\r\0\n\0"s},
};

std::string Printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

void Put(const std::string& path, const std::string& bytes) {
    DeleteFileA(path.c_str());
    if (bytes == kMissing) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return kMissing;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

struct Tally {
    int passed = 0;
    int failed = 0;
    void Check(bool ok, const char* name, const std::string& what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s: %s\n", name, what.c_str());
        }
    }
};

bool WriteOurs(const char* key, const char* value, const char* path) {
    const char* const keys[1] = {key};
    const char* const values[1] = {value};
    return WriteProfileStrings("Ranking", keys, values, 1, path);
}

// A file with the read-only attribute stays as it is, and the write says it failed, as Windows' own does.
bool ReadOnlyFileKept(std::string& what) {
    const std::string before = "[Ranking]\r\nten_1=1\r\n";
    bool ok = true;
    for (const char* path : {"./readonly-system.ini", "./readonly-ours.ini"}) {
        Put(path, before);
        SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
    }
    const bool system = WritePrivateProfileStringA("Ranking", "ten_1", "9", "./readonly-system.ini") != 0;
    const bool ours = WriteOurs("ten_1", "9", "./readonly-ours.ini");
    if (ours || Get("./readonly-ours.ini") != before) {
        what = "the read-only file was written";
        ok = false;
    } else if (system != ours || Get("./readonly-system.ini") != before) {
        std::printf("note ReadOnlyAttribute: the system's write %s\n",
                    system ? "succeeded" : "failed, file changed");
    }
    for (const char* path : {"./readonly-system.ini", "./readonly-ours.ini"}) {
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path);
    }
    return ok;
}

// A file with two names is written in place: both names show the new ranking.
bool HardLinkedFileWrittenInPlace(std::string& what) {
    Put("./linked.ini", "[Ranking]\r\nten_1=1\r\n");
    DeleteFileA("./linked-backup.ini");
    if (CreateHardLinkA("./linked-backup.ini", "./linked.ini", nullptr) == 0) {
        what = "no hard link could be made";
        return false;
    }
    const bool ok = WriteOurs("ten_1", "9", "./linked.ini") &&
                    Get("./linked.ini") == "[Ranking]\r\nten_1=9\r\n" &&
                    Get("./linked-backup.ini") == "[Ranking]\r\nten_1=9\r\n";
    if (!ok) what = "the other name shows \"" + Printable(Get("./linked-backup.ini")) + "\"";
    DeleteFileA("./linked.ini");
    DeleteFileA("./linked-backup.ini");
    return ok;
}

// A temporary that a killed save left is removed by the next save; one that another save holds open stays.
bool OnlyStaleTemporariesRemoved(std::string& what) {
    DeleteFileA("./temps.ini");
    Put("./.temps.ini.tmp-a1B2c3", "[Ranking]\r\nten_1=666\r\n");
    Put("./.temps.ini.tmp-Z9y8X7", "");
    const HANDLE held = CreateFileA("./.temps.ini.tmp-Z9y8X7", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool written = WriteOurs("ten_1", "1", "./temps.ini");
    const bool staleGone = Get("./.temps.ini.tmp-a1B2c3") == kMissing;
    CloseHandle(held);
    const bool heldKept = Get("./.temps.ini.tmp-Z9y8X7") != kMissing;
    if (!written || !staleGone || !heldKept) {
        what = !written     ? "the write failed"
               : !staleGone ? "the stale temporary stayed"
                            : "a held temporary was removed";
    }
    DeleteFileA("./.temps.ini.tmp-a1B2c3");
    DeleteFileA("./.temps.ini.tmp-Z9y8X7");
    DeleteFileA("./temps.ini");
    return written && staleGone && heldKept;
}

// One copy of the game: rounds of a start (Load) and a game's end (Save) with its own scores, copy + 1,
// copy + 1 + copies, ... Fails when a save of its own is missing from the file right after it, though not
// three better scores were saved.
int SaveInLoop(int copy, int copies, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        Ranking ranking{};
        ranking.Load();
        const uint32_t score = static_cast<uint32_t>(round * copies + copy + 1);
        ranking.current = static_cast<int32_t>(score);
        ranking.Save();
        Ranking after{};
        after.Load();
        const bool kept = after.best[0] == score || after.best[1] == score || after.best[2] == score;
        if (!kept && after.best[2] < score) return 1;
    }
    return 0;
}

// Runs copies of this program saving at once in the current directory; true when every copy kept its
// saves and the file ends with the three best scores of all.
bool ConcurrentSaves(int copies, int rounds, std::string& what) {
    DeleteFileA("Karvun.dat");
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return false;
    std::vector<PROCESS_INFORMATION> children;
    for (int copy = 0; copy < copies; ++copy) {
        std::wstring line = L"\"" + std::wstring(self) + L"\" --save-loop " + std::to_wstring(copy) + L" " +
                            std::to_wstring(copies) + L" " + std::to_wstring(rounds);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        if (CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &child) == 0) {
            what = "a copy did not start";
            return false;
        }
        children.push_back(child);
    }
    bool ok = true;
    for (const PROCESS_INFORMATION& child : children) {
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD status = 1;
        ok = GetExitCodeProcess(child.hProcess, &status) != 0 && status == 0 && ok;
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    if (!ok) what = "a copy lost a save";
    const unsigned top = static_cast<unsigned>(copies * rounds);
    const std::string best = "[Ranking]\r\nten_1=" + std::to_string(top) +
                             "\r\nten_2=" + std::to_string(top - 1) + "\r\nten_3=" + std::to_string(top - 2) +
                             "\r\n";
    const std::string file = Get("Karvun.dat");
    if (file != best) {
        what = "the file ends as \"" + Printable(file) + "\"";
        ok = false;
    }
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(".Karvun.dat*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        what = std::string("left behind: ") + found.cFileName;
        FindClose(search);
        ok = false;
    }
    DeleteFileA("Karvun.dat");
    return ok;
}

// Runs a copy of this program with the arguments after its name, its stderr into errPath (when given);
// false when it could not be started.
bool StartCopy(const std::wstring& arguments, PROCESS_INFORMATION& child, const char* errPath = nullptr) {
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return false;
    std::wstring line = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE err = INVALID_HANDLE_VALUE;
    if (errPath != nullptr) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        err = CreateFileA(errPath, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (err == INVALID_HANDLE_VALUE) return false;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = err;
    }
    const bool started = CreateProcessW(self, line.data(), nullptr, nullptr, errPath != nullptr, 0, nullptr,
                                        nullptr, &startup, &child) != 0;
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    return started;
}

// The exit status of a copy, once it has ended.
DWORD Finish(PROCESS_INFORMATION& child) {
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return status;
}

// One writer without the lock: rounds writes of its own key into one shared file; returns how many failed.
int WriteInLoop(int copy, int rounds) {
    const std::string key = "copy" + std::to_string(copy);
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string value = std::to_string(round);
        failed += WriteOurs(key.c_str(), value.c_str(), "./unlocked.ini") ? 0 : 1;
    }
    return failed;
}

// The file the unlocked writers share, and the file whose appearance tells the readers and the hogs to stop.
constexpr const char* kUnlockedFile = "./unlocked.ini";
constexpr const char* kStopFile = "./unlocked.stop";

bool StopAsked() {
    return GetFileAttributesA(kStopFile) != INVALID_FILE_ATTRIBUTES;
}

// One reader without the lock, as a replay's start reads the ranking: reads the shared file whole, about a
// hundred times a second (many more than copies of the game starting ever read it), until told to stop;
// returns how many reads failed (the file unreadable, or missing once it had been there). Readers that
// never let go of the file between them would keep Wine from ever replacing it: Wine replaces no file that
// any handle holds open, whatever its sharing (Windows 10 does, where the holders share its deletion).
int ReadInLoop() {
    int failed = 0;
    bool seen = false;
    std::string bytes;
    while (!StopAsked()) {
        const ProfileFileState state = ReadProfileFile(kUnlockedFile, bytes);
        if (state == ProfileFileState::Read) seen = true;
        if (state == ProfileFileState::Unusable || (seen && state == ProfileFileState::Missing)) ++failed;
        Sleep(10);
    }
    return failed < 255 ? failed : 255;
}

// A processor kept busy until told to stop: the load under which a writer loses its processor between its
// steps.
int SpinInLoop() {
    volatile uint64_t sink = 0;
    while (!StopAsked()) {
        for (int i = 0; i < 100000; ++i)
            sink = sink + static_cast<uint64_t>(i);
    }
    return 0;
}

// Copies writing one file at once without the lock (as files other than the ranking are written), with
// readers reading it and hogs keeping processors busy meanwhile: every write and every read goes through,
// and no temporary is left.
bool UnlockedWrites(int copies, int rounds, int readers, int hogs, std::string& what) {
    DeleteFileA(kUnlockedFile);
    DeleteFileA(kStopFile);
    std::vector<PROCESS_INFORMATION> others;
    bool started = true;
    for (int i = 0; i < readers + hogs; ++i) {
        PROCESS_INFORMATION child{};
        if (StartCopy(i < readers ? L"--read-loop" : L"--spin", child)) {
            others.push_back(child);
        } else {
            started = false;
        }
    }
    std::vector<PROCESS_INFORMATION> children;
    for (int copy = 0; copy < copies && started; ++copy) {
        PROCESS_INFORMATION child{};
        if (!StartCopy(L"--write-loop " + std::to_wstring(copy) + L" " + std::to_wstring(rounds), child)) {
            started = false;
            break;
        }
        children.push_back(child);
    }
    DWORD failed = 0;
    for (PROCESS_INFORMATION& child : children)
        failed += Finish(child);
    Put(kStopFile, "stop");
    DWORD failedReads = 0;
    for (size_t i = 0; i < others.size(); ++i) {
        const DWORD status = Finish(others[i]);
        if (static_cast<int>(i) < readers) failedReads += status;
    }
    DeleteFileA(kStopFile);
    if (!started) {
        what = "a copy did not start";
        return false;
    }
    std::printf("note UnlockedWrites (%d x %d, %d readers, %d hogs): %lu writes and %lu reads failed\n",
                copies, rounds, readers, hogs, static_cast<unsigned long>(failed),
                static_cast<unsigned long>(failedReads));
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(".unlocked.ini*", &found);
    const bool leftOver = search != INVALID_HANDLE_VALUE;
    if (leftOver) FindClose(search);
    if (failed != 0 || failedReads != 0 || leftOver) {
        what = std::to_string(failed) + " writes and " + std::to_string(failedReads) + " reads failed" +
               (leftOver ? std::string(", left: ") + found.cFileName : "");
    }
    DeleteFileA(kUnlockedFile);
    return failed == 0 && failedReads == 0 && !leftOver;
}

// What the back end's notice of a failed save was told.
FailedSave g_noticed{};
int g_notices = 0;
std::string g_noticedWhy;

// A copy whose save fails on a read-only ranking file: the notice is told once, with the file, why and the
// score; the line goes to stderr. Returns 0 when the notice was told as it should be.
int SaveReadOnly() {
    Put("Karvun.dat", "[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n");
    SetFileAttributesA("Karvun.dat", FILE_ATTRIBUTE_READONLY);
    SetFailedSaveNotice([](const FailedSave& save) {
        g_noticed = save;
        g_noticedWhy = save.why;
        ++g_notices;
    });
    Ranking ranking{};
    ranking.Load();
    ranking.Save();  // changes nothing: nothing to write, nothing said
    ranking.current = 900;
    ranking.Save();
    const bool told = g_notices == 1 && std::string(g_noticed.file) == "./Karvun.dat" &&
                      g_noticedWhy == "the file is read-only" && g_noticed.score == 900;
    SetFileAttributesA("Karvun.dat", FILE_ATTRIBUTE_NORMAL);
    const bool kept = Get("Karvun.dat") == "[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n";
    DeleteFileA("Karvun.dat");
    return told && kept ? 0 : 1;
}

// A save that fails is said: one line on stderr and the back end's notice.
bool FailedSaveSaid(std::string& what) {
    PROCESS_INFORMATION child{};
    if (!StartCopy(L"--save-read-only", child, "./failed-save.err")) {
        what = "the copy did not start";
        return false;
    }
    const DWORD status = Finish(child);
    std::string said = Get("./failed-save.err");
    said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());  // stderr is a text stream
    DeleteFileA("./failed-save.err");
    const std::string line =
        "karvun: the score 900 could not be saved in ./Karvun.dat: the file is read-only\n";
    if (status != 0 || said != line) {
        what = (status != 0 ? "the notice was not told, or the file changed; " : "") +
               std::string("stderr: \"") + Printable(said) + "\"";
        return false;
    }
    return true;
}

// A copy that saves once, while another holds the lock.
int SaveOnce() {
    Ranking ranking{};
    ranking.current = 900;
    ranking.Save();
    return 0;
}

// A copy that holds the lock and does not let go holds a save up for two seconds, then the save goes on
// without the lock and says so.
bool LockWaitBounded(std::string& what) {
    Put("Karvun.dat", "[Ranking]\r\nten_1=500\r\nten_2=300\r\nten_3=100\r\n");
    bool ok = true;
    {
        const ProfileLock held(kRankingFile, ProfileLock::Mode::Exclusive);
        PROCESS_INFORMATION child{};
        if (!StartCopy(L"--save-once", child, "./lock-wait.err")) {
            what = "the copy did not start";
            return false;
        }
        const ULONGLONG start = GetTickCount64();
        if (WaitForSingleObject(child.hProcess, 8000) != WAIT_OBJECT_0) {
            TerminateProcess(child.hProcess, 1);
            what = "the copy was still waiting after 8 s";
            ok = false;
        } else if (GetTickCount64() - start < 1900) {
            what = "the copy did not wait for the lock";
            ok = false;
        }
        Finish(child);
    }
    std::string said = Get("./lock-wait.err");
    said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());
    const std::string line =
        "karvun: ./.Karvun.dat.lock: held by another copy of the game for 2 s; going on without the lock, "
        "and this run waits for it no "
        "more\n";
    if (ok && (said != line || Get("Karvun.dat") != "[Ranking]\r\nten_1=900\r\nten_2=500\r\nten_3=300\r\n")) {
        what = "stderr \"" + Printable(said) + "\", the file \"" + Printable(Get("Karvun.dat")) + "\"";
        ok = false;
    }
    DeleteFileA("./lock-wait.err");
    DeleteFileA("Karvun.dat");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--save-loop") {
        return SaveInLoop(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 4 && std::string(argv[1]) == "--write-loop")
        return WriteInLoop(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 2 && std::string(argv[1]) == "--read-loop") return ReadInLoop();
    if (argc == 2 && std::string(argv[1]) == "--spin") return SpinInLoop();
    if (argc == 3 && std::string(argv[1]) == "--unlocked-trials") {
        // Measured by hand: trials of eight writers under as many hogs as processors, then with four readers.
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        const int hogs = static_cast<int>(system.dwNumberOfProcessors);
        int bad = 0;
        for (int trial = 0; trial < std::atoi(argv[2]); ++trial) {
            std::string what;
            bad += UnlockedWrites(8, 100, 0, hogs, what) ? 0 : 1;
            bad += UnlockedWrites(8, 100, 4, 0, what) ? 0 : 1;
        }
        std::printf("%d trials failed\n", bad);
        return bad == 0 ? 0 : 1;
    }
    if (argc == 2 && std::string(argv[1]) == "--save-read-only") return SaveReadOnly();
    if (argc == 2 && std::string(argv[1]) == "--save-once") return SaveOnce();
    const bool wine = UnderWine();
    Tally tally;
    int n = 0;
    for (const ReadCase& c : kReadCases) {
        const std::string path = "./crosscheck-" + std::to_string(++n) + ".ini";
        Put(path, c.file);
        char system[64] = "?";
        char ours[64] = "?";
        const DWORD systemLength =
            GetPrivateProfileStringA("Ranking", c.key, "0", system, c.size, path.c_str());
        const size_t ourLength = ReadProfileString("Ranking", c.key, "0", ours, c.size, path.c_str());
        const std::string reference = (c.windows != nullptr && wine) ? c.windows : system;
        tally.Check(reference == ours && ourLength == reference.size(), c.name,
                    "read \"" + Printable(ours) + "\", Windows reads \"" + Printable(reference) + "\"");
        if (c.windows != nullptr && wine) {
            std::printf("note %s: Wine reads \"%s\" (%lu), Windows \"%s\"\n", c.name,
                        Printable(system).c_str(), static_cast<unsigned long>(systemLength),
                        Printable(c.windows).c_str());
        }
        DeleteFileA(path.c_str());
    }
    for (const WriteCase& c : kWriteCases) {
        const std::string systemPath = "./crosscheck-" + std::to_string(++n) + "-system.ini";
        const std::string ourPath = "./crosscheck-" + std::to_string(n) + "-ours.ini";
        Put(systemPath, c.file);
        Put(ourPath, c.file);
        bool ok = true;
        for (const Write& w : c.writes) {
            ok = WritePrivateProfileStringA(w.section, w.key, w.value, systemPath.c_str()) != 0 && ok;
            const char* const keys[1] = {w.key};
            const char* const values[1] = {w.value};
            ok = WriteProfileStrings(w.section, keys, values, 1, ourPath.c_str()) && ok;
        }
        const std::string system = Get(systemPath);
        const std::string ours = Get(ourPath);
        const std::string reference = (c.windows && wine) ? *c.windows : system;
        tally.Check(ok, c.name, "a write failed");
        tally.Check(ours == reference, c.name,
                    "wrote \"" + Printable(ours) + "\", Windows writes \"" + Printable(reference) + "\"");
        if (c.windows && wine) {
            std::printf("note %s: Wine writes \"%s\"\n", c.name, Printable(system).c_str());
        }
        DeleteFileA(systemPath.c_str());
        DeleteFileA(ourPath.c_str());
    }
    {
        std::string what;
        tally.Check(ReadOnlyFileKept(what), "ReadOnlyAttribute", what);
        tally.Check(HardLinkedFileWrittenInPlace(what), "HardLinkedFile", what);
        tally.Check(OnlyStaleTemporariesRemoved(what), "StaleTemporaries", what);
        tally.Check(FailedSaveSaid(what), "FailedSaveSaid", what);
        tally.Check(UnlockedWrites(4, 200, 0, 0, what), "UnlockedWrites", what);
        tally.Check(UnlockedWrites(8, 100, 0, 2, what), "UnlockedWritesUnderLoad", what);
        tally.Check(UnlockedWrites(8, 100, 4, 0, what), "UnlockedWritesWithReaders", what);
        tally.Check(LockWaitBounded(what), "LockWaitBounded", what);
    }
    for (const int copies : {2, 4}) {
        std::string what;
        const bool ok = ConcurrentSaves(copies, 50, what);
        tally.Check(ok, copies == 2 ? "TwoCopiesSaving" : "FourCopiesSaving", what);
    }
    std::printf("%s: %d passed, %d failed\n", wine ? "Wine" : "Windows", tally.passed, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}
