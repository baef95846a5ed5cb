// Any bytes as a glossary document file (.GLS): open it (the header read item by item, the
// missing table pair skipped), and when it opens, save it again and open the copy.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "glossary/glossary_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::uint16_t counter = 0;
    const std::string& dir = ledgerly::fuzz::workDir();
    ledgerly::fuzz::writeFile(dir + "/F.GLS", data, size);
    ledgerly::CGlossaryDoc doc;
    if (!doc.openDocumentFiles(dir + "/F.GLS", counter).ok()) {
        return 0;
    }
    if (doc.saveDocumentFiles(dir + "/G.GLS").ok()) {
        ledgerly::CGlossaryDoc again;
        (void)again.openDocumentFiles(dir + "/G.GLS", counter);
    }
    return 0;
}
