// Finding keys above the first section header, and putting one there.
#include "modern/settings_header.h"

namespace modern {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

bool KeysAboveHeader(std::string_view file) {
    if (StartsWith(file, "\xFF\xFE") || StartsWith(file, "\xFE\xFF")) return false;
    if (StartsWith(file, kUtf8Mark)) file.remove_prefix(kUtf8Mark.size());
    while (!file.empty()) {
        const size_t end = file.find_first_of("\r\n");
        std::string_view line = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        if (line.front() == '[') return false;
        if (line.front() == ';') continue;
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && equals > 0) return true;
    }
    return false;
}

std::string WithHeader(std::string_view file, std::string_view section) {
    // The UTF-8 mark goes: the profile reader takes it as part of the first line, which would break the
    // header.
    if (StartsWith(file, kUtf8Mark)) file.remove_prefix(kUtf8Mark.size());
    const size_t lineEnd = file.find_first_of("\r\n");
    const bool crlf = lineEnd == std::string_view::npos || StartsWith(file.substr(lineEnd), "\r\n");
    std::string out("[");
    out.append(section).append("]").append(crlf ? "\r\n" : "\n");
    out.append(file);
    return out;
}

}  // namespace modern
