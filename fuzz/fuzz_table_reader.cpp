// Any bytes as a table file: open, read every field of the first records, scan sorted by
// the first field, change, delete and append. Nothing may crash or read out of bounds.
// (Pack is left to the unit tests: its sync to the disk would slow the fuzzer down tenfold.)
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "fuzz_common.h"

using namespace ledgerly::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ledgerly::fuzz::workDir() + "/T.DBF";
    ledgerly::fuzz::writeFile(path, data, size);
    Status st;
    auto t = Table::open(path, &st);
    if (!t) {
        return 0;
    }
    int32_t n = std::min<int32_t>(t->recordCount(), 64);
    for (int32_t r = 1; r <= n; ++r) {
        if (!t->go(r)) {
            break;
        }
        for (int f = 0; f < t->fieldCount(); ++f) {
            (void)t->text(Field(f));
            (void)t->number(Field(f));
            (void)t->integer(Field(f));
        }
    }
    if (t->fieldCount() > 0 && t->recordCount() <= 4096) {
        Relation rel(*t);
        rel.setSort(t->fieldInfo(Field(0)).name);
        rel.setQuery("RECNO() > 0 .OR. DELETED()");
        for (bool ok = rel.top(); ok; ok = rel.skip()) {
            (void)t->raw(Field(0));
        }
        if (t->go(1)) {
            t->assign(Field(0), "changed");
            t->deleteRecord();
        }
        t->appendStart();
        t->assignInt(Field(t->fieldCount() - 1), 12345);
        t->append();
    }
    t->close();
    return 0;
}
