#include "store/import_parser.h"

#include "engine/text_codec.h"

namespace ledgerly {

ImportParser::ImportParser(std::string_view text, const ExchangeFieldList& fields,
                           std::string selection, char fieldDelimiter, char recordDelimiter)
    : text_(text),
      fields_(fields),
      selection_(std::move(selection)),
      fieldDelimiter_(fieldDelimiter),
      recordDelimiter_(recordDelimiter),
      valueCount_(selectedValueCount(fields, selection_)) {
    // Pads a short selection with '0' so parse can index it for every field. A longer selection is
    // cut to the field count.
    selection_.resize(fields_.size(), '0');
}

bool ImportParser::next(ImportRecord& record) {
    // A run of record delimiters, or delimiters at the start, yields no empty record.
    while (pos_ < text_.size() && text_[pos_] == recordDelimiter_) {
        ++pos_;
    }
    // A selection with no values means there is nothing to import at all.
    if (pos_ >= text_.size() || valueCount_ == 0) {
        return false;
    }
    std::size_t end = text_.find(recordDelimiter_, pos_);
    if (end == std::string_view::npos) {
        end = text_.size();
    }
    const std::string_view rec = text_.substr(pos_, end - pos_);
    if (!first_) {
        // Returning false here leaves pos_ at this record, so every later call also returns false.
        if (valueCount_ > 1 && rec.find(fieldDelimiter_) == std::string_view::npos) {
            return false;
        }
        // Record delimiters are not counted, and neither is the first record.
        consumed_ += rec.size();
    }
    first_ = false;
    pos_ = end;
    parse(rec, record);
    return true;
}

void ImportParser::parse(std::string_view rest, ImportRecord& out) const {
    out.values.assign(fields_.size(), {});
    out.bad = false;
    int taken = 0;
    for (std::size_t p = 0; p < fields_.size(); ++p) {
        if (selection_[p] != '1') {
            continue;
        }
        for (int v = 0; v < fields_[p].valueCount; ++v) {
            std::string_view value = rest;
            // With valueCount_ 3 and rest "a,b,c,d", the first two values end at commas ("a" and
            // "b"). The third takes the whole rest, "c,d".
            if (++taken < valueCount_) {
                const std::size_t at = rest.find(fieldDelimiter_);
                if (at == std::string_view::npos) {
                    out.bad = true;  // the rest is this value; the values after it are missing
                } else {
                    value = rest.substr(0, at);
                    rest = rest.substr(at + 1);
                }
            }
            out.values[p].push_back(withStoredLineBreaks(engine::text::toUtf8(value)));
            // Stops once the last value is taken or the record has run out. Later positions stay
            // empty from the assign above.
            if (out.bad || taken == valueCount_) {
                return;
            }
        }
    }
}

}  // namespace ledgerly
