// Any bytes as the install disk's SETUP.INF: read from a file as setup reads it, each section
// asked for, and every entry read back checked as one a copy may use.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_common.h"
#include "installer/inf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ledgerly::fuzz::workDir() + "/SETUP.INF";
    ledgerly::fuzz::writeFile(path, data, size);
    ledgerly::setup::InfFile inf;
    std::string error;
    const bool read = inf.read(path, &error);
    if (read != inf.loaded() || (!read && error.empty())) {
        std::abort();
    }
    for (const char* name : {"Files", "DLLFiles", "files", ""}) {
        if (const auto* files = inf.section(name)) {
            for (const std::string& f : *files) {
                // Nothing that leaves the disk or the destination may come through.
                if (!ledgerly::setup::validInfEntry(f)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
