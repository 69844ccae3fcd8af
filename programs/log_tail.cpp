// Cutting the earlier runs' log to its bound.
#include "programs/log_tail.h"

std::string KeptLog(std::string_view old, size_t limit) {
    if (old.size() <= limit) return std::string(old);
    const size_t from = old.size() - limit;
    // A run's mark at the start of a line, at or after the cut.
    for (size_t at = from; at < old.size(); ++at) {
        at = old.find(kLogRunMark, at);
        if (at == std::string_view::npos) break;
        if (at == 0 || old[at - 1] == '\n') return std::string(old.substr(at));
    }
    const size_t line = old.find('\n', from == 0 ? 0 : from - 1);
    return line == std::string_view::npos ? std::string() : std::string(old.substr(line + 1));
}
