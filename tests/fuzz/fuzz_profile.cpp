// libFuzzer target: the profile reader and writer on arbitrary file contents, with the game's keys.
//
// Input: byte 0 picks the key (bits 0-1, 3 meaning "ten_1" spelled "TEN_1") and the read buffer size (bits
// 2-3: 1, 10, 12 or 64 bytes); bytes 1-4 are the value written, a signed 32-bit number, little-endian; the
// rest is the file.
//
// After the write: the key reads back what was written, the other keys read as before, and the file is the
// old one with its unrelated bytes kept. The unrelated bytes are every byte of the old file except the one
// line (its text and its line ending) holding the key in the first section of that name. They stand in the
// new file unchanged and in order; the only bytes added are the key's line "key=value\r\n" in their place,
// or, where the key was missing, inserted at a line start and preceded where needed by the section header
// "[Ranking]\r\n" (at the end of the file only) and by CR LF closing a last line that had none. A file that
// starts with the UTF-16LE mark is held to the same rules unit by unit (units past ASCII compared by their
// low seven bits), its mark and any odd last byte kept.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"

namespace {

const char* const kKeys[3] = {"ten_1", "ten_2", "ten_3"};

struct Workspace {
    std::string dir;
    std::string file;
    Workspace() {
        const char* base = getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/karvun-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        dir = pattern;
        file = dir + "/Karvun.dat";
    }
    ~Workspace() {
        unlink(file.c_str());
        rmdir(dir.c_str());
    }
};

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "profile fuzz: %s\n", what);
        abort();
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The key's whole value as the game would read it, with the game's default for a missing one.
std::string ReadKey(const char* key, const std::string& path) {
    char buffer[4096];
    const size_t n = ReadProfileString("Ranking", key, "0", buffer, sizeof buffer, path.c_str());
    Check(n == std::strlen(buffer), "return value is not the length read");
    return std::string(buffer, n);
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A line begins at the start of the file or after a line ending, never between the CR and LF of one.
bool IsLineStart(std::string_view s, size_t at) {
    if (at == 0) return true;
    if (at > s.size() || !IsBreak(s[at - 1])) return false;
    return !(s[at - 1] == '\r' && at < s.size() && s[at] == '\n');
}

// X is exactly one line of the old file (text, then its line ending or the end of the file) whose name
// before '=' is the key.
bool IsKeyLine(std::string_view x, std::string_view key, bool atEnd) {
    const size_t textEnd = x.find_first_of("\r\n");
    const std::string_view ending = textEnd == std::string_view::npos ? "" : x.substr(textEnd);
    if (!(ending == "\r\n" || ending == "\r" || ending == "\n" || (ending.empty() && atEnd))) return false;
    std::string_view text = x.substr(0, textEnd);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = text.substr(0, equals);
    while (!name.empty() && IsBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    return SameName(name, key);
}

// Whether after is before with only the key's line changed, as the header comment says.
bool KeepsUnrelatedBytes(std::string_view before, std::string_view after, std::string_view key,
                         std::string_view value) {
    const std::string tail = "=" + std::string(value) + "\r\n";
    for (size_t at = after.find(tail); at != std::string_view::npos; at = after.find(tail, at + 1)) {
        const size_t yEnd = at + tail.size();
        const std::string_view b = after.substr(yEnd);
        if (b.size() > before.size() || before.substr(before.size() - b.size()) != b) continue;
        size_t lineStart = at;
        while (lineStart > 0 && !IsBreak(after[lineStart - 1]))
            --lineStart;
        const std::string_view name = after.substr(lineStart, at - lineStart);
        for (const std::string_view prefix : {"", "[Ranking]\r\n", "\r\n", "\r\n[Ranking]\r\n"}) {
            if (lineStart < prefix.size() ||
                after.substr(lineStart - prefix.size(), prefix.size()) != prefix) {
                continue;
            }
            const size_t aSize = lineStart - prefix.size();
            if (aSize + b.size() > before.size() || before.substr(0, aSize) != after.substr(0, aSize))
                continue;
            const std::string_view x = before.substr(aSize, before.size() - aSize - b.size());
            if (!x.empty() && x.back() == '\r' && !b.empty() && b.front() == '\n') continue;  // a CR LF split
            const bool closesLastLine = prefix.substr(0, 2) == "\r\n";
            const bool addsHeader = prefix.find('[') != std::string_view::npos;
            if (closesLastLine && (aSize == 0 || IsBreak(before[aSize - 1]) || !b.empty())) continue;
            if (addsHeader && (!x.empty() || !b.empty())) continue;
            if (!closesLastLine && !IsLineStart(before, aSize)) continue;
            const bool replaced =
                !x.empty() && !closesLastLine && IsKeyLine(x, key, b.empty()) && SameName(name, key);
            const bool inserted = x.empty() && name == key;
            if (replaced || inserted) return true;
        }
    }
    return false;
}

// A file as the rules above see it: bytes, or for a UTF-16LE file its mark as one byte that is no line
// ending (the mark begins the first line), then its units, each narrowed to one byte (its low seven bits
// past ASCII, so that no unit past ASCII becomes a line ending).
std::string Units(const std::string& file) {
    if (file.size() < 2 || file[0] != '\xFF' || file[1] != '\xFE') return file;
    std::string units = "\x80";
    for (size_t i = 2; i + 1 < file.size(); i += 2) {
        const unsigned unit =
            static_cast<uint8_t>(file[i]) | static_cast<unsigned>(static_cast<uint8_t>(file[i + 1])) << 8;
        units.push_back(static_cast<char>(unit < 0x80 ? unit : 0x80 | (unit & 0x7F)));
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Workspace workspace;
    if (size < 5) return 0;
    const int keyIndex = data[0] & 3;
    const char* key = keyIndex == 3 ? "TEN_1" : kKeys[keyIndex];
    static constexpr size_t kSizes[4] = {1, 10, 12, 64};
    const size_t readSize = kSizes[(data[0] >> 2) & 3];
    const int32_t number =
        static_cast<int32_t>(static_cast<uint32_t>(data[1]) | static_cast<uint32_t>(data[2]) << 8 |
                             static_cast<uint32_t>(data[3]) << 16 | static_cast<uint32_t>(data[4]) << 24);
    const std::string before(reinterpret_cast<const char*>(data + 5), size - 5);
    {
        std::ofstream out(workspace.file, std::ios::binary | std::ios::trunc);
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
    }

    // Reads of every size stay in the buffer and are terminated.
    std::string old[3];
    for (int i = 0; i < 3; ++i) {
        char buffer[65];
        std::memset(buffer, 'X', sizeof buffer);
        const size_t n =
            ReadProfileString("Ranking", kKeys[i], "0", buffer, readSize, workspace.file.c_str());
        Check(n < readSize && buffer[n] == '\0' && std::strlen(buffer) == n,
              "read not terminated in its buffer");
        Check(buffer[readSize] == 'X', "read past the buffer");
        old[i] = ReadKey(kKeys[i], workspace.file);
        Check(old[i].compare(0, n, buffer, n) == 0, "a short read is not the start of the long one");
    }

    char value[12];
    std::snprintf(value, sizeof value, "%d", number);
    // Too big to be ours, or too big once the key is added (a line and a header, in UTF-16 at most twice as
    // long): never rewritten.
    const size_t mostAdded =
        2 * (std::strlen("\r\n[Ranking]\r\n=\r\n") + std::strlen(key) + std::strlen(value));
    const char* const keys[1] = {key};
    const char* const values[1] = {value};
    const bool written = WriteProfileStrings("Ranking", keys, values, 1, workspace.file.c_str());
    if (!written) {
        Check(before.size() + mostAdded > (size_t{1} << 20), "write failed");
        Check(ReadAll(workspace.file) == before, "a file too big to write changed");
        return 0;
    }
    Check(before.size() <= (size_t{1} << 20), "a huge file was rewritten");
    const std::string after = ReadAll(workspace.file);

    Check(ReadKey(key, workspace.file) == value, "the key does not read back what was written");
    for (int i = 0; i < 3; ++i) {
        if (!SameName(kKeys[i], key))
            Check(ReadKey(kKeys[i], workspace.file) == old[i], "another key changed");
    }
    Check(KeepsUnrelatedBytes(Units(before), Units(after), key, value),
          "bytes other than the key's line changed");
    const bool utf16 = Units(before) != before;
    if (utf16) {
        Check(after.compare(0, 2, "\xFF\xFE") == 0, "a UTF-16 file lost its mark");
        Check(before.size() % 2 == after.size() % 2 &&
                  (before.size() % 2 == 0 || before.back() == after.back()),
              "a UTF-16 file's odd last byte was not kept");
    }

    // Writing the same value again changes nothing.
    Check(WriteProfileStrings("Ranking", keys, values, 1, workspace.file.c_str()), "second write failed");
    Check(ReadAll(workspace.file) == after, "writing the same value again changed the file");
    return 0;
}
