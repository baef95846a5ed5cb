/*
 * Finds a document's table and index files whatever the case of their names, and reserves unique
 * working-copy names in a folder. nameWorkingCopy creates an empty .TMP file as the claim on a
 * number before it returns. removeWorkingCopy later deletes that reservation together with the
 * table, the index and the .HDR copy derived from the same base name.
 */
#include "store/document_files.h"

#include <cstdio>
#include <cstdlib>

namespace ledgerly {

std::string findIgnoringCase(FileSystem& fs, const std::string& path) {
    if (fs.exists(path)) {
        return path;
    }
    // The directory is scanned only when the exact path is absent, and the first listed entry that
    // matches in any case wins.
    std::string dir = dirOf(path);
    std::string name = nameOf(path);
    for (const std::string& entry : fs.list(dir)) {
        if (equalsIgnoreCase(entry, name)) {
            // A bare name gives back a bare entry: "a.dtp" may give "A.DTP", while "x/a.dtp" gives
            // "x/A.DTP".
            return path.find('/') == std::string::npos ? entry : dir + "/" + entry;
        }
    }
    return path;
}

TablePair documentPair(FileSystem& fs, const std::string& documentPath, const ListKind& kind) {
    std::string base = stripExtension(documentPath, kind.documentExt);
    return {findIgnoringCase(fs, base + kind.tableExt), findIgnoringCase(fs, base + kind.indexExt)};
}

std::string tempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    std::string result = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

WorkingCopyName nameWorkingCopy(FileSystem& fs, const ListKind& kind, std::uint16_t& counter,
                                const std::string& folder) {
    const std::string& dir = folder;
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        ++counter;
        // The counter wraps from 0xFFFF to 0, and 0 is skipped, so numbers run from 1 to FFFF; a
        // counter at 0xFFFF gives 0001 next.
        if (counter == 0) {
            ++counter;
        }
        char name[32];
        // At most three prefix characters are followed by four upper-case hex digits; prefix "PHN"
        // with counter 0x1A gives "PHN001A".
        std::snprintf(name, sizeof name, "%.3s%04X", kind.tempPrefix, counter);
        std::string base = dir + "/" + name;
        WorkingCopyName result;
        result.tempName = base + ".TMP";
        result.pair = {base + kind.tableExt, base + kind.indexExt};
        if (!fs.exists(result.tempName) && !fs.exists(result.pair.table) &&
            !fs.exists(result.pair.index)) {
            std::unique_ptr<OutputFile> reserved;
            FileStatus st = fs.create(result.tempName, &reserved);
            if (st.ok()) {
                reserved->close();
                return result;
            }
            // A failed create with the .TMP now present means the number was taken between the
            // check and the create, so the loop tries the next one.
            if (!fs.exists(result.tempName)) {
                result.status = st;  // not a name taken in the meantime: the folder is unusable
                return result;
            }
        }
    }
    WorkingCopyName full;
    full.status =
        FileStatus::error(FileStatus::Code::IoError, "No free name for a working copy in " + dir);
    return full;
}

std::string headerCopyPath(const std::string& tempName) {
    const std::size_t dot = tempName.rfind('.');
    return tempName.substr(0, dot) + ".HDR";
}

void removeWorkingCopy(FileSystem& fs, const TablePair& pair, const std::string& tempName) {
    const std::string header = tempName.empty() ? std::string() : headerCopyPath(tempName);
    for (const std::string* path : {&pair.table, &pair.index, &header, &tempName}) {
        if (!path->empty() && fs.exists(*path)) {
            fs.remove(*path);
        }
    }
}

}  // namespace ledgerly
