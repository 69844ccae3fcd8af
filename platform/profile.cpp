// A first, plain profile-file reader and writer (section and key matched without case, CR LF written).
#include "platform/profile.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\v\f";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::vector<std::string> ReadLines(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsSection(const std::string& line, const char* section) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    const size_t close = t.find(']');
    return strcasecmp(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)).c_str(),
                      section) == 0;
}

bool IsKey(const std::string& line, const char* key, std::string* value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    if (strcasecmp(Trim(line.substr(0, eq)).c_str(), key) != 0) return false;
    if (value != nullptr) *value = Trim(line.substr(eq + 1));
    return true;
}

}  // namespace

size_t ReadProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                         size_t size, const char* path) {
    std::string value = defaultValue;
    bool inSection = false;
    for (const std::string& line : ReadLines(path)) {
        if (Trim(line).rfind('[', 0) == 0) {
            inSection = IsSection(line, section);
            continue;
        }
        std::string v;
        if (inSection && IsKey(line, key, &v)) {
            value = v;
            break;
        }
    }
    if (size == 0) return 0;
    const size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

bool WriteProfileString(const char* section, const char* key, const char* value, const char* path) {
    std::vector<std::string> lines = ReadLines(path);
    bool inSection = false;
    bool sectionSeen = false;
    size_t insertAt = lines.size();
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (Trim(lines[i]).rfind('[', 0) == 0) {
            if (inSection) break;
            inSection = IsSection(lines[i], section);
            if (inSection) {
                sectionSeen = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (IsKey(lines[i], key, nullptr)) {
            lines[i] = Trim(lines[i].substr(0, lines[i].find('='))) + "=" + value;
            done = true;
        } else if (!Trim(lines[i]).empty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (!sectionSeen) {
            lines.push_back(std::string("[") + section + "]");
            insertAt = lines.size();
        }
        lines.insert(lines.begin() + static_cast<long>(insertAt), std::string(key) + "=" + value);
    }
    const std::string temp = std::string(path) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), path) == 0;
}
