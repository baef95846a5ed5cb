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

std::string stripExtension(const std::string& path, const std::string& ext) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path;
    }
    if (!equalsIgnoreCase(path.substr(dot), ext)) {
        return path;
    }
    return path.substr(0, dot);
}

std::string indexPathForTable(const std::string& tablePath, const ListKind& kind) {
    return stripExtension(tablePath, kind.tableExt) + kind.indexExt;
}

}  // namespace ledgerly
