// Any bytes as an import file: read as DOS text and split by the parser under a selection and
// delimiter pair taken from the first two bytes, with a field list holding a three-value
// position like the telephone numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/exchange_format.h"
#include "store/import_parser.h"

using namespace ledgerly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ExchangeFieldList kFields = {
        {"A", "A (1)", 1, 1}, {"B", "B (2)", 2, 1}, {"C", "C (3)", 3, 1},
        {"D", "D (4)", 4, 3}, {"E", "E (5)", 5, 1},
    };
    if (size < 2) {
        return 0;
    }
    std::string selection;
    for (int p = 0; p < 5; ++p) {
        selection += (data[0] >> p) & 1 ? '1' : '0';
    }
    static const char kDelimiters[] = {'\t', '\n', ';', ',', '|', '\r', ' ', '\0'};
    const char field = kDelimiters[data[1] & 7];
    char record = kDelimiters[(data[1] >> 3) & 7];
    if (record == field) {
        record = field == '\n' ? '\t' : '\n';
    }
    const std::string text =
        readDosText(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    ImportParser parser(text, kFields, selection, field, record);
    ImportRecord r;
    const int values = selectedValueCount(kFields, selection);
    while (parser.next(r)) {
        int n = 0;
        for (const auto& v : r.values) {
            n += static_cast<int>(v.size());
        }
        if (n > values || (!r.bad && n != values) || parser.consumed() > text.size()) {
            __builtin_trap();
        }
    }
    (void)proposeExportName(text.substr(0, 16));
    return 0;
}
