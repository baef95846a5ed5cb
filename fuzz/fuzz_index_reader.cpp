// Any bytes as the index file of a small valid table: open it, and when it opens, answer a
// tag query and a tag-ordered scan through it, append a record and change one. The mutator reseals
// every input (its checksums made to match), so the inputs get past the checksums to the tag
// expressions, the entries and the log.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/index_file.h"
#include "engine/index_format.h"
#include "fuzz_common.h"

using namespace ledgerly::engine;

namespace {
// The bytes of a small reminder table, written afresh before each input since the append
// changes it.
const std::string& tableBytes() {
    static const std::string bytes = [] {
        std::string p = ledgerly::fuzz::workDir() + "/seed.DTR";
        auto t = Table::create(p, {{"RDATE", 'C', 20, 0}, {"RECID", 'N', 12, 0}});
        for (int i = 1; i <= 5; ++i) {
            t->appendStart();
            t->assign(t->field("RDATE"), "199511050" + std::to_string(i) + "001030");
            t->assignInt(t->field("RECID"), i);
            t->append();
        }
        t->close();
        std::string b;
        FILE* f = std::fopen(p.c_str(), "rb");
        char buf[4096];
        for (size_t n; f != nullptr && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
            b.append(buf, n);
        }
        if (f != nullptr) {
            std::fclose(f);
        }
        return b;
    }();
    return bytes;
}
}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int /*seed*/) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    std::string sealed = ix::reseal(std::string_view(reinterpret_cast<const char*>(data), size));
    std::memcpy(data, sealed.data(), sealed.size());
    return sealed.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)IndexFile::check(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string table = ledgerly::fuzz::workDir() + "/R.DTR";
    const std::string& seed = tableBytes();
    ledgerly::fuzz::writeFile(table, reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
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
        t->appendStart();
        t->assign(t->field("RDATE"), "19951231235959");
        t->assignInt(t->field("RECID"), 6);
        t->append();
        if (t->go(2)) {
            t->assign(t->field("RDATE"), "19950101000000");
            t->flush();
        }
    }
    t->close();
    return 0;
}
