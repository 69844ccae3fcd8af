// The profile reader and writer: the arguments as the Windows profile functions take them, over the shared
// text logic and the system's file layer.
#include "platform/profile/profile.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_text.h"

namespace {

// Copies text into buffer, at most size - 1 characters and a terminator; returns the characters copied.
size_t CopyOut(std::string_view text, char* buffer, size_t size) {
    // A zero size has to stop here: size - 1 would wrap to the largest size_t and the copy would
    // have no limit. Nothing is written in either case, not even a terminator.
    if (buffer == nullptr || size == 0) return 0;
    // With size 4 and the text "12345", n is 3: the buffer gets "123" and the terminator lands in
    // buffer[3].
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// The default loses its trailing spaces (not its tabs).
std::string_view Fallback(const char* defaultValue) {
    std::string_view fallback = (defaultValue != nullptr) ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return fallback;
}

}  // namespace

// A batch of one key. The batch call returns only whether the file was read, so the length is
// taken from the buffer, which CopyOut has terminated whenever it is not null and size is not 0. A
// null key still passes as a list of one and yields the default.
size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path) {
    char* const buffers[1] = {buffer};
    ReadProfileStrings(section, &key, defaultValue, buffers, size, 1, path);
    return (buffer != nullptr && size != 0) ? std::strlen(buffer) : 0;
}

// On failure bytes comes back empty, whatever it held before or the read left in it.
bool ReadProfileBytes(const char* path, std::string& bytes) {
    const bool read = path != nullptr && ReadProfileFile(path, bytes) == ProfileFileState::Read;
    if (!read) bytes.clear();
    return read;
}

namespace {

// Every buffer from the file's bytes, or the default where the file (read false), the section or the key
// is missing.
void CopyValues(std::string_view file, bool read, const char* section, const char* const* keys,
                const char* defaultValue, char* const* buffers, size_t size, size_t count) {
    const std::string_view fallback = Fallback(defaultValue);
    std::string value;
    for (size_t i = 0; i < count; ++i) {
        // The tests run left to right, so the lookup never sees a null section or key. Each key
        // falls back on its own: one missing key leaves the others' values alone.
        const bool found = read && section != nullptr && keys != nullptr && keys[i] != nullptr &&
                           FindProfileValue(file, section, keys[i], value);
        CopyOut(found ? std::string_view(value) : fallback, buffers[i], size);
    }
}

}  // namespace

bool ReadProfileStrings(const char* section, const char* const* keys, const char* defaultValue,
                        char* const* buffers, size_t size, size_t count, const char* path) {
    std::string file;
    // The result speaks of the file alone: true even when none of the keys is in it. A null
    // argument skips the disk, but the buffers still get the default.
    const bool read = section != nullptr && keys != nullptr && path != nullptr &&
                      ReadProfileFile(path, file) == ProfileFileState::Read;
    CopyValues(file, read, section, keys, defaultValue, buffers, size, count);
    return read;
}

void ReadProfileStringsFrom(std::string_view file, const char* section, const char* const* keys,
                            const char* defaultValue, char* const* buffers, size_t size, size_t count) {
    CopyValues(file, true, section, keys, defaultValue, buffers, size, count);
}

std::string WithProfileStrings(std::string_view file, const char* section, const char* const* keys,
                               const char* const* values, size_t count) {
    return WithProfileValues(file, section, keys, values, count);
}

bool WriteProfileStrings(const char* section, const char* const* keys, const char* const* values,
                         size_t count, const char* path, std::string* why) {
    // Tested here because the callback below indexes values; a null entry inside the list is
    // refused later, in UpdateProfileStrings.
    if (values == nullptr) {
        if (why != nullptr) *why = "no file or key named";
        return false;
    }
    return UpdateProfileStrings(
        section, keys, count, path,
        [&](std::string_view, bool, const char** texts) {
            for (size_t i = 0; i < count; ++i)
                texts[i] = values[i];
        },
        why);
}

bool UpdateProfileStrings(
    const char* section, const char* const* keys, size_t count, const char* path,
    const std::function<void(std::string_view file, bool exists, const char** texts)>& values,
    std::string* why) {
    std::string reason;
    // Run on the spot, so that every early return passes through the one place below that hands
    // reason to the caller.
    const bool written = [&] {
        if (section == nullptr || keys == nullptr || path == nullptr || *path == '\0') {
            reason = "no file or key named";
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (keys[i] == nullptr || TrimSpaces(keys[i]).empty()) {
                reason = "no file or key named";
                return false;
            }
        }
        // Starting at null makes an entry that the callback leaves unset count as refused. Only
        // pointers are kept, so the texts must stay valid until WithProfileValues has used them.
        std::vector<const char*> texts(count, nullptr);
        const ProfileWrite result = RewriteProfileFile(
            path,
            [&](std::string& file, bool exists) {
                // The callback gets the contents before the edit, so new values can be worked out
                // from the old ones.
                values(file, exists, texts.data());
                for (const char* text : texts) {
                    if (text == nullptr) {
                        reason = "no file or key named";
                        return ProfileEdit::Refused;
                    }
                }
                std::string edited = WithProfileValues(file, section, keys, texts.data(), count);
                // An edit that alters no byte ends here, before the size check.
                if (edited == file) return ProfileEdit::Same;
                // MENDED(unusable-file): a write that would make the file bigger than the reader takes is
                // not made; the file and its scores stay readable.
                if (edited.size() > kMaxProfileBytes) {
                    reason = "it would grow past 1 MiB, more than the game reads";
                    return ProfileEdit::Refused;
                }
                // The contents are replaced only after every check has passed; a refusal leaves
                // the string as it was.
                file = std::move(edited);
                return ProfileEdit::Changed;
            },
            reason);
        // Unchanged counts as success, since the file already holds the wanted values.
        return result == ProfileWrite::Written || result == ProfileWrite::Unchanged;
    }();
    // On success why is not touched, so a caller must go by the return value, not by whether the
    // text is empty.
    if (!written && why != nullptr) *why = std::move(reason);
    return written;
}
