#pragma once
// The one vocabulary of failures. A status's message is written where the failure happens and
// names the files involved by their paths; before the user sees it, the paths of the program's
// own files (a working copy, a file being saved under a temporary name) become the names the
// user knows. Every message box that tells a failed status takes its text from here.
#include <string>
#include <vector>

#include "engine/status.h"

namespace ledgerly {

// A path of the program's own and the name the user knows it by.
struct KnownName {
    std::string path;
    std::string name;
};

// The text shown for a failed status (empty for success): its message with every path of names
// replaced by its name, in the order given (put a longer path before a path it starts with).
std::string statusText(const Status& status, const std::vector<KnownName>& names = {});

// Replaces every occurrence of from in text by to.
void replaceAll(std::string& text, const std::string& from, const std::string& to);

}  // namespace ledgerly
