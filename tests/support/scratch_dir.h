// The tests' one scratch directory: a fresh directory of the test's own below the system's temporary one,
// removed with everything in it; a fixture that makes one the current directory for each test; and small
// helpers for the files in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScratchDir {
public:
    // The name is karvun-TAG- and a random part, so that two builds' tests running at once never meet.
    explicit ScratchDir(std::string_view tag = "test");
    ~ScratchDir();  // removes it all, after giving back the rights a test took from its folders
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(std::string_view relative) const { return path_ + "/" + std::string(relative); }
    // Writes bytes to the relative path, making its folders; returns the file's whole path.
    std::string Write(std::string_view relative, std::string_view bytes) const;

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A UTF-16LE file as Windows writes one: the byte-order mark, then each unit of text, low byte first. The
// text is ASCII, or \u escapes written as UTF-8 (up to U+FFFF).
inline std::string Utf16File(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        if (unit >= 0xE0 && i + 2 < text.size()) {
            unit = (unit & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            i += 2;
        } else if (unit >= 0xC0 && i + 1 < text.size()) {
            unit = (unit & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            i += 1;
        }
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The names in a directory, sorted.
inline std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each test in a fresh scratch directory, made the current one; dir_ is its path.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.emplace();
        dir_ = scratch_->path();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        scratch_.reset();
    }

    std::optional<ScratchDir> scratch_;
    std::string dir_;
    std::filesystem::path previous_;
};
