// Any bytes as a CSV file: decoded, its delimiter detected and its rows taken under a mapping
// chosen by the first byte; every value must fit its field, and every row read whole must read
// back the same after it is written again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/csv.h"

using namespace ledgerly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CsvFieldList kFields = {
        {"First Name", {"Given Name"}, 5, false},
        {"Last Name", {"Surname"}, 9, false},
        {"Notes", {"Comments"}, 40, true},
    };
    if (size < 1) {
        return 0;
    }
    const std::string text =
        csv::decode(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    CsvMapping mapping;
    mapping.delimiter = csv::detectDelimiter(text);
    mapping.header = (data[0] & 1) != 0;
    for (int c = 0; c < 4; ++c) {
        mapping.columns.push_back(((data[0] >> (1 + 2 * c)) & 3) - 1);
    }
    CsvImport rows(text, kFields, mapping);
    std::vector<std::string> values;
    while (rows.next(values)) {
        for (std::size_t f = 0; f < kFields.size(); ++f) {
            if (values.size() != kFields.size() || values[f].size() > kFields[f].width) {
                __builtin_trap();
            }
        }
    }

    CsvReader reader(text, mapping.delimiter);
    std::vector<std::string> row;
    std::vector<std::string> back;
    while (reader.next(row)) {
        if (reader.unclosedQuote()) {
            break;
        }
        std::string out;
        csv::appendRow(out, row, mapping.delimiter);
        CsvReader again(out, mapping.delimiter);
        if (!again.next(back) || back != row) {
            __builtin_trap();
        }
    }
    return 0;
}
