// Any text as a query, sort or tag expression over the telephone and reminder layouts:
// compile it, and when it compiles evaluate it over a record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression.h"
#include "engine/record_layout.h"

using namespace ledgerly::engine;

namespace {
// The widths set the offsets that kRecord writes to: LNAME 1, FNAME 31, RDATE 61, THEDATE 81,
// RECID 89, AMOUNT 101, NOTES 109 and FLAG 409.
RecordLayout layout() {
    std::vector<FieldInfo> f = {{"LNAME", 'C', 30, 0, 0},  {"FNAME", 'C', 30, 0, 0},
                                {"RDATE", 'C', 20, 0, 0},  {"THEDATE", 'D', 8, 0, 0},
                                {"RECID", 'N', 12, 0, 0},  {"AMOUNT", 'N', 8, 2, 0},
                                {"NOTES", 'C', 300, 0, 0}, {"FLAG", 'L', 1, 0, 0}};
    return RecordLayout(std::move(f));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const RecordLayout kLayout = layout();
    // Built once from blanks, with values written at the field offsets; the RECID value sits in
    // the last three of its twelve places, at 89 + 9.
    static const std::string kRecord = [] {
        std::string r(static_cast<size_t>(kLayout.recordLength()), ' ');
        r.replace(1, 5, "Smith");
        r.replace(31, 4, "Anna");
        r.replace(61, 16, "1995110509001030");
        r.replace(81, 8, "19930105");
        r.replace(89 + 9, 3, "123");
        r.replace(101, 5, "12.50");
        r.replace(109, 6, "Grüße");
        r[409] = 'T';
        return r;
    }();
    Status st;
    auto e = Expression::compile(std::string_view(reinterpret_cast<const char*>(data), size),
                                 kLayout, &st);
    // Input that fails to compile is dropped without looking at st; only compiled expressions are
    // evaluated.
    if (!e) {
        return 0;
    }
    const char* rec = kRecord.data();
    (void)e->text(rec, 1);
    (void)e->number(rec, 1);
    (void)e->logical(rec, 1);
    // The key buffer is exactly keyLength bytes, so key must write no more than that.
    std::vector<char> key(e->keyLength());
    e->key(rec, key.data(), 1);
    // equalityKey is tried for RECID against the expression itself; its outputs land in k and
    // prefix, and its result is discarded.
    std::string k;
    uint32_t prefix = 0;
    (void)e->equalityKey("RECID", *e, &k, &prefix);
    return 0;
}
