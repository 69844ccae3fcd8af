// Making the command line's paths whole.
#include "programs/typed_paths.h"

#include <filesystem>
#include <system_error>

void MakeTypedPathsWhole(Options& options, std::string (*whole)(const std::string& path)) {
    // The options hold bare pointers into these strings, so the strings must outlive the call.
    static std::string data, record, replay;
    const auto make = [&](const char*& option, std::string& kept) {
        if (option == nullptr) return;
        kept = whole(option);
        option = kept.c_str();
    };
    make(options.dataDir, data);
    make(options.recordPath, record);
    make(options.replayPath, replay);
}

std::string WholePosixPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // On failure the path goes back as typed, since absolute then yields an empty one.
    if (error) return path;
    // Worked out on the text alone, links unresolved: from /home/a, ../b gives /home/b.
    return absolute.lexically_normal().string();
}
