#pragma once
// Splits the text of an import file into records and their values, for any kind's field list.
//
// Records are separated by the record delimiter; a run of delimiters separates just two records
// and delimiters at the start or end make none. Each record gives the values of the selection in
// position order: every value but the last ends at the next field delimiter, the last takes the
// whole rest of the record (surplus values, delimiters included). When a value finds no field
// delimiter after it, the rest of the record is that value and the record is bad: it is still
// imported, with the values it had and the others empty.
//
// The first record is always taken. A later record that holds no field delimiter ends the
// import (what follows is not a list of records), unless the selection gives one value only:
// then no record has a field delimiter, and each is taken.
//
// Values are UTF-8: a value whose bytes are not valid UTF-8 is read as Windows-1252. A line break
// inside a value (an LF of the DOS text, or a lone CR) is stored as CR LF, as the tables keep it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/exchange_format.h"

namespace ledgerly {

struct ImportRecord {
    // The values of each position of the field list (empty for positions not selected or not
    // reached); a multi-value position holds its values in order.
    std::vector<std::vector<std::string>> values;
    bool bad = false;
};

class ImportParser {
public:
    // text is the DOS text of the file (see readDosText) and must outlive the parser.
    ImportParser(std::string_view text, const ExchangeFieldList& fields, std::string selection,
                 char fieldDelimiter, char recordDelimiter);

    // The next record; false when the import of records has ended.
    bool next(ImportRecord& record);

    // Characters of the records taken after the first, for the percentage of the text length.
    std::size_t consumed() const { return consumed_; }
    std::size_t textLength() const { return text_.size(); }

private:
    void parse(std::string_view record, ImportRecord& out) const;

    std::string_view text_;
    const ExchangeFieldList& fields_;
    std::string selection_;
    char fieldDelimiter_;
    char recordDelimiter_;
    int valueCount_;
    std::size_t pos_ = 0;
    std::size_t consumed_ = 0;
    bool first_ = true;
};

}  // namespace ledgerly
