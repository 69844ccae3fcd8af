// The scratch directory: made under a random name with only the owner's rights, removed whole.
#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

// A clash of names only costs another try, because create_directory returns false without an error
// when the folder already exists; a real failure, such as a missing parent folder, throws at once.
ScratchDir::ScratchDir(std::string_view tag) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[9];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        const fs::path candidate = fs::temp_directory_path() / ("karvun-" + std::string(tag) + "-" + suffix);
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            path_ = candidate.string();
            return;
        }
        if (error) throw std::system_error(error, candidate.string());
    }
    throw std::runtime_error("no fresh scratch directory after 100 names");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // A test may have taken the rights from a folder to see a save fail; the owner may give them back.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator enters a folder only on the increment that follows, so the rights given back in
    // the loop body come in time for its contents to be listed and removed.
    for (auto it =
             fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory follows links, so without the second test a link to an outside folder would
        // change that folder's rights.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string ScratchDir::Write(std::string_view relative, std::string_view bytes) const {
    const fs::path file = fs::path(path_) / fs::path(std::string(relative));
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // flush pushes the buffered bytes out, so a failed open or write shows here and does not pass
    // unnoticed in the stream's destructor.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}
