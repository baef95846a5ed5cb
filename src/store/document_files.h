#pragma once
// Where a list document's table pair lies, and the names of working copies.
//
// Names are matched without regard to case: a.phn finds A.DTP or a.dtp beside it. Files that do
// not exist yet get the upper-case extensions.
#include <cstdint>
#include <string>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

// The entry of path's directory whose name equals path's name in any case; an exact match wins.
// Returns path itself when nothing matches.
std::string findIgnoringCase(FileSystem& fs, const std::string& path);

// The table and index beside a document file.
TablePair documentPair(FileSystem& fs, const std::string& documentPath, const ListKind& kind);

// $TMPDIR when set and not empty, else /tmp.
std::string tempDirectory();

struct WorkingCopyName {
    FileStatus status;
    std::string tempName;  // <dir>/<prefix><4 hex digits>.TMP, created empty
    TablePair pair;        // the same name with the table and index extensions
};

// Names a working copy in folder with a unique number: counter is raised (skipping 0) before each
// name tried, and the .TMP name is created (new, 0600) as the reservation of the number, so two
// documents never share a table. A number whose .TMP, table or index file already exists is
// skipped. Fails only when all 65,535 numbers are taken.
WorkingCopyName nameWorkingCopy(FileSystem& fs, const ListKind& kind, std::uint16_t& counter,
                                const std::string& folder);

// The copy of the document file its last save wrote, kept beside a working copy: the name of
// its .TMP reservation with ".HDR" in its place.
std::string headerCopyPath(const std::string& tempName);

// Removes the files of a working copy that exist, its .TMP reservation and header copy
// included.
void removeWorkingCopy(FileSystem& fs, const TablePair& pair, const std::string& tempName = {});

}  // namespace ledgerly
