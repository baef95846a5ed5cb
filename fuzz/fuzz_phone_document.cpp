// Any bytes as a telephone document file (.PHN): open it (the header read item by item, the
// missing table pair skipped), and when it opens, save it again and open the copy.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "phones/phone_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::uint16_t counter = 0;
    const std::string& dir = ledgerly::fuzz::workDir();
    ledgerly::fuzz::writeFile(dir + "/F.PHN", data, size);
    ledgerly::CPhoneDoc doc;
    if (!doc.openDocumentFiles(dir + "/F.PHN", counter).ok()) {
        return 0;
    }
    if (doc.saveDocumentFiles(dir + "/G.PHN").ok()) {
        ledgerly::CPhoneDoc again;
        (void)again.openDocumentFiles(dir + "/G.PHN", counter);
    }
    return 0;
}
