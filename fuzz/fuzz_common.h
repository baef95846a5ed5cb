#pragma once
// Helpers shared by the fuzz targets: a private folder and whole-file writes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ledgerly::fuzz {

inline const std::string& workDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string t = std::string(tmp && *tmp ? tmp : "/tmp") + "/ledgerly_fuzz.XXXXXX";
        if (::mkdtemp(t.data()) == nullptr) {
            std::abort();
        }
        return t;
    }();
    return dir;
}

// Replaces the file at path with the bytes (a new file each time, as a copy from elsewhere).
inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    ::unlink(path.c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, f) != size) {
        std::abort();
    }
    std::fclose(f);
}

}  // namespace ledgerly::fuzz
