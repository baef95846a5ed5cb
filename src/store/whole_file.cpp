/*
 * Replaces a file's bytes by staging them in an AtomicFileSet and committing, at the path realpath
 * resolves to, or as given when that fails; a failure's message names the caller's path.
 */
#include "store/whole_file.h"

#include <climits>
#include <cstdlib>

#include "store/atomic_file_set.h"
#include "store/status_text.h"

namespace ledgerly {

FileStatus replaceWholeFile(FileSystem& fs, const std::string& path, const std::string& bytes) {
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    AtomicFileSet files(fs);
    FileStatus st = files.stageBytes(target, bytes);
    if (st.ok()) {
        st = files.commit();
    }
    if (!st.ok() && target != path) {
        st.message = statusText(st, {{target, path}});
    }
    return st;
}

}  // namespace ledgerly
