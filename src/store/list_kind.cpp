/*
 * Provides string helpers for the kinds' file names: ASCII-only case folding and comparison,
 * trimming, and replacing a table extension with the index extension.
 */
#include "store/list_kind.h"

namespace ledgerly {

std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

void capitalizeFirstLetter(std::string& text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
}

std::string trimTrailingBlanks(std::string text) {
    const auto end = text.find_last_not_of(' ');
    // For an all-blank string, find_last_not_of gives npos and the whole string is erased.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string stripExtension(const std::string& path, const std::string& ext) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name, so "/a.b/file" has no extension and
    // comes back unchanged.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path;
    }
    if (!equalsIgnoreCase(path.substr(dot), ext)) {
        return path;
    }
    return path.substr(0, dot);
}

std::string indexPathForTable(const std::string& tablePath, const ListKind& kind) {
    // Example: "/d/CALLS.dtp" gives "/d/CALLS.DPX", while "/d/CALLS" gets ".DPX" appended.
    return stripExtension(tablePath, kind.tableExt) + kind.indexExt;
}

}  // namespace ledgerly
