/*
 * Parses the install disk's file list. read loads at most kMaxInfBytes through readRegularFile and
 * hands the bytes to parse. parse builds a local map and moves it into sections_ and sets loaded_
 * only after every line has passed, so any fault leaves both cleared. Each line is blank, a ";"
 * comment, a "[name]" header stored in lower case, or a file path checked by validInfEntry and
 * kept in order under the latest header. section() lowercases its argument so it matches those
 * keys.
 */
#include "installer/inf_file.h"

#include "installer/paths.h"

#include <QString>
#include <algorithm>
#include <cctype>

namespace ledgerly::setup {

namespace {

// A description of a few hundred files is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxInfBytes = 1 << 20;

// Bytes pass through unsigned char before tolower, so high bytes never reach it as negative
// values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Stripping a trailing '\r' lets CRLF lines parse like LF ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

// Examples: "bin/ledgerly" passes; "/bin/x", "a//b", "a/", "doc/./x" and "../x" fail. A backslash
// is an ordinary character here.
bool validInfEntry(std::string_view entry) {
    if (entry.empty() || entry.front() == '/') {
        return false;
    }
    const QByteArray bytes(entry.data(), static_cast<qsizetype>(entry.size()));
    // Invalid UTF-8 is replaced during the QString round trip, so the bytes differ and the entry
    // is refused.
    if (QString::fromUtf8(bytes).toUtf8() != bytes) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = entry.find('/', start);
        // For the last name slash is npos, so slash - start wraps around, but substr clamps the
        // length to the end of the text.
        const std::string_view name = entry.substr(start, slash - start);
        if (name.empty() || name == "." || name == ".." || name.size() > 255) {
            return false;
        }
        for (char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

bool InfFile::read(const std::string& path, std::string* error) {
    sections_.clear();
    loaded_ = false;
    // Only a regular file, never through a link and never waiting on a FIFO or a device.
    std::string all;
    if (!readRegularFile(path, kMaxInfBytes, &all, error)) {
        return false;
    }
    return parse(all, error);
}

bool InfFile::parse(std::string_view text, std::string* error) {
    sections_.clear();
    loaded_ = false;
    std::map<std::string, std::vector<std::string>> sections;
    std::vector<std::string>* current = nullptr;
    std::size_t pos = 0;
    // lineNo counts every physical line, skipped ones included, so error numbers match what an
    // editor shows. A final "\n" ends the loop without an extra empty line, and empty text loads
    // with no sections.
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        const auto fault = [&](const char* what) {
            *error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                return fault("a section name is not closed by \"]\"");
            }
            const std::string name = lower(trim(line.substr(1, line.size() - 2)));
            // Names are compared after lowercasing, so "[Files]" and "[files]" in the same file
            // count as a duplicate.
            if (sections.count(name) != 0) {
                return fault("the section appears twice");
            }
            current = &sections[name];
            continue;
        }
        if (current == nullptr) {
            return fault("a file name before the first section");
        }
        if (!validInfEntry(line)) {
            return fault("not a relative file path inside the disk");
        }
        // Repeated paths within a section are all kept, in file order.
        current->emplace_back(line);
    }
    sections_ = std::move(sections);
    loaded_ = true;
    return true;
}

// A header with no lines gives an empty vector, not nullptr.
const std::vector<std::string>* InfFile::section(std::string_view name) const {
    const auto it = sections_.find(lower(name));
    return it == sections_.end() ? nullptr : &it->second;
}

}  // namespace ledgerly::setup
