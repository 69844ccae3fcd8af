// The choice between the portable and the installed form, and the system facts it rests on.
#include "programs/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "modern/translation.h"

namespace {

// Settles where the game's files are read and where the ranking file is kept. ReadEnvironment
// gathers the facts from the system, ChooseFileLocations turns them into paths by text work alone,
// and MakeDirectories then creates the ranking directory on disk. The test for the portable form
// uses relative names, so its answer holds only for the current directory at the time of the call.
bool IsDirectory(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Relative values are ignored, as the XDG base directory rules ask.
bool IsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

}  // namespace

Environment ReadEnvironment() {
    Environment environment;
    environment.currentHoldsGame = IsDirectory("Bild") && IsDirectory("Ton");
    std::error_code ignored;
    // The error_code form does not throw: without /proc the executable stays empty, and
    // ChooseFileLocations falls back to the current directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (!ignored) environment.executable = executable.string();
    if (const char* value = std::getenv("XDG_DATA_HOME")) environment.xdgDataHome = value;
    if (const char* value = std::getenv("HOME")) {
        // A HOME that is set but empty is kept as it is; the password database is asked only when
        // the variable is missing.
        environment.home = value;
    } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        environment.home = user->pw_dir;
    }
    return environment;
}

FileLocations ChooseFileLocations(const char* dataOption, const Environment& environment,
                                  const char* dataFromExecutable) {
    FileLocations where;
    // Giving --data rules out the portable form even where Bild/ and Ton/ are present, so the
    // ranking then goes to the user's own data directory.
    if (dataOption == nullptr && environment.currentHoldsGame) {
        // The game's own form: it reads its files and keeps ./Karvun.dat where it is started.
        where.portable = true;
        where.rankingFile = "./Karvun.dat";
        where.reason = "the game's files are read from the current directory, which holds Bild/ and Ton/";
        return where;
    }

    std::string base;
    if (IsAbsolute(environment.xdgDataHome)) {
        base = environment.xdgDataHome;
    } else if (IsAbsolute(environment.home)) {
        base = environment.home + "/.local/share";
    } else {
        where.error = modern::Formatted(
            modern::Tr("no place for the ranking file: neither %s nor %s names an absolute directory"),
            "XDG_DATA_HOME", "HOME");
        return where;
    }
    where.rankingDir = std::filesystem::path(base + "/karvun").lexically_normal().string();
    if (where.rankingDir.size() > 1 && where.rankingDir.back() == '/') where.rankingDir.pop_back();
    where.rankingFile = where.rankingDir + "/Karvun.dat";

    if (dataOption != nullptr) {
        where.dataDir = dataOption;
        where.reason = "the game's files are looked for in " + where.dataDir + ", named by --data";
    } else if (!environment.executable.empty()) {
        // With /usr/games/karvun and "../share/games/karvun" the joined path is
        // /usr/games/../share/games/karvun, which becomes /usr/share/games/karvun.
        const std::filesystem::path exe(environment.executable);
        where.dataDir = (exe.parent_path() / dataFromExecutable).lexically_normal().string();
        if (where.dataDir.size() > 1 && where.dataDir.back() == '/') where.dataDir.pop_back();
        where.reason = "the game's files are looked for in " + where.dataDir + ", the installed data of " +
                       environment.executable + ", as the current directory holds no Bild/ and Ton/";
    } else {
        // Without /proc the executable cannot be found; the current directory is the only place left.
        where.dataDir = ".";
        where.reason =
            "the game's files are looked for in the current directory, as the executable's own directory "
            "is unknown (no /proc/self/exe)";
    }
    return where;
}

bool MakeDirectories(const std::string& directory, std::string& error) {
    // Each missing level in turn, from the top, so that every new one gets the private mode.
    for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        // For "/a/b" the levels are "/a" and then "/a/b", the last one coming when no further
        // slash is found. The search starts at 1 so that the root is not taken as a level.
        const std::string level = directory.substr(0, end);
        // EEXIST is let through because another process may have made the level since the test
        // before it.
        if (!level.empty() && !IsDirectory(level.c_str()) && mkdir(level.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            error = level + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    // Catches what the loop lets pass: an empty path, or a last level that exists but is a plain
    // file.
    if (!IsDirectory(directory.c_str())) {
        error = directory + ": " + modern::Tr("not a directory");
        return false;
    }
    return true;
}
