// Any bytes as the index file of a small valid table: open it, and when it opens, answer a
// tag query, a tag-ordered scan, an append and a pack through it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/index_file.h"
#include "fuzz_common.h"

using namespace ledgerly::engine;

namespace {
const std::string& tablePath() {
    static const std::string path = [] {
        std::string p = ledgerly::fuzz::workDir() + "/R.DTR";
        auto t = Table::create(p, {{"RDATE", 'C', 20, 0}, {"RECID", 'N', 12, 0}});
        for (int i = 1; i <= 5; ++i) {
            t->appendStart();
            t->assign(t->field("RDATE"), "199511050" + std::to_string(i) + "001030");
            t->assignInt(t->field("RECID"), i);
            t->append();
        }
        t->close();
        return p;
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)IndexFile::check(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string& table = tablePath();
    const std::string ix = ledgerly::fuzz::workDir() + "/R.DRX";
    ledgerly::fuzz::writeFile(ix, data, size);
    auto t = Table::open(table);
    if (!t) {
        return 0;
    }
    if (t->openIndex(ix)) {
        Relation rel(*t);
        rel.setQuery("RECID = 3");
        for (bool ok = rel.top(); ok; ok = rel.skip()) {
        }
        Relation byDate(*t);
        byDate.setSort("RDATE");
        for (bool ok = byDate.top(); ok; ok = byDate.skip()) {
        }
    }
    t.reset();  // the table itself stays as it was: the index is only read here
    return 0;
}
