#pragma once
// Saving a file that is one piece of bytes (a text document, the settings file) through the
// same door as the list documents: the bytes are written beside the file under a temporary
// name, flushed, and renamed over it, so a failure at any point leaves the old file whole.
#include <string>

#include "store/file_system.h"

namespace ledgerly {

// Replaces the file at path with bytes (made when it does not exist, with the permissions a new
// file of the program gets; an existing one keeps its permissions and group). A path naming a
// symbolic link replaces the file the link points to and keeps the link. A read-only file or a
// missing folder fails with a message naming path.
FileStatus replaceWholeFile(FileSystem& fs, const std::string& path, const std::string& bytes);

}  // namespace ledgerly
