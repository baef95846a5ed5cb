/*
 * Reads and writes delimited text. CsvReader splits decoded text into rows, one per call, counting
 * lines and marking rows whose quote never closes. CsvImport pulls rows from a reader and takes
 * the first as names when the mapping says so. It skips blank and broken rows, spreads each row's
 * cells over the fields, moves unmapped and over-wide values into the notes field and cuts values
 * to their widths. The csv functions decode bytes, detect the delimiter, guess columns from names
 * and write rows for export.
 */
#include "store/csv.h"

#include <array>

#include "engine/text_codec.h"
#include "store/text_encoding.h"

namespace ledgerly {

CsvReader::CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

bool CsvReader::next(std::vector<std::string>& row) {
    row.clear();
    unclosed_ = false;
    // Empty text gives no row, and text ending in a line break gives no empty row after it.
    if (pos_ >= text_.size()) {
        return false;
    }
    // The line the row starts on, kept so an unclosed quote can restart reading on the next line.
    rowLine_ = line_;
    const std::size_t rowStart = pos_;
    std::string value;
    bool lineBreak = false;  // inside quotes, in the value being read
    // A value is complete: its own encoding decided, its line breaks made CR LF.
    auto finish = [&row, &value, &lineBreak]() {
        valueToUtf8(value);
        if (lineBreak) {
            lineBreaksToCrLf(value);
            lineBreak = false;
        }
        row.push_back(std::move(value));
        value.clear();
    };
    for (;;) {
        if (pos_ < text_.size() && text_[pos_] == '"') {
            // A quoted value: up to the quote not doubled; what follows it up to the delimiter
            // is kept as written.
            ++pos_;
            for (;;) {
                const std::size_t quote = text_.find('"', pos_);
                const std::size_t end = quote == std::string_view::npos ? text_.size() : quote;
                const std::string_view part = text_.substr(pos_, end - pos_);
                for (char c : part) {
                    line_ += c == '\n' ? 1 : 0;
                    // Counting LFs inside quotes keeps line_ right for the rows after a multi-line
                    // value; any CR or LF here marks the value for CR LF line breaks.
                    lineBreak = lineBreak || c == '\n' || c == '\r';
                }
                value.append(part);
                pos_ = end;
                if (quote == std::string_view::npos) {
                    // No row: reading goes on at the line after the one the row began on.
                    unclosed_ = true;
                    finish();
                    const std::size_t lf = text_.find('\n', rowStart);
                    pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
                    line_ = rowLine_ + 1;
                    return true;
                }
                // A doubled quote is one quote in the value: "a""b" reads a"b.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    value += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
        }
        // Unquoted text (or what follows a closing quote) up to a delimiter or a line end.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != delimiter_ && text_[pos_] != '\n' &&
               text_[pos_] != '\r') {
            ++pos_;
        }
        value.append(text_.substr(start, pos_ - start));
        finish();
        // A last row without a final line break ends here.
        if (pos_ >= text_.size()) {
            return true;
        }
        const char c = text_[pos_++];
        // After a delimiter another value follows even at the end of the text: a, reads two
        // values, a and an empty one.
        if (c == delimiter_) {
            continue;
        }
        // CR LF counts as one break; a lone CR or LF also ends the row.
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        ++line_;
        return true;
    }
}

// A notes field index outside fields is taken as none (-1).
CsvImport::CsvImport(std::string_view text, const CsvFieldList& fields, CsvMapping mapping,
                     int notesField)
    : reader_(text, mapping.delimiter),
      fields_(fields),
      mapping_(std::move(mapping)),
      notesField_(notesField >= 0 && static_cast<std::size_t>(notesField) < fields.size()
                      ? notesField
                      : -1) {}

// The header cell of column c, or its 1-based number when it has no name: c = 2 gives "Column 3".
std::string CsvImport::columnName(std::size_t c) const {
    if (c < headers_.size() && !headers_[c].empty()) {
        return headers_[c];
    }
    return "Column " + std::to_string(c + 1);
}

bool CsvImport::next(std::vector<std::string>& values) {
    while (reader_.next(row_)) {
        // Rows with an unclosed quote are dropped and counted, and the first one's line is kept
        // for the summary.
        if (reader_.unclosedQuote()) {
            if (unclosedRows_++ == 0) {
                unclosedLine_ = reader_.line();
            }
            continue;
        }
        // The first row read without an unclosed quote is the header when the mapping has one.
        if (first_) {
            first_ = false;
            if (mapping_.header) {
                headers_ = row_;
                continue;
            }
        }
        // A row of empty cells is passed over without being counted.
        bool blank = true;
        for (const std::string& cell : row_) {
            blank = blank && cell.empty();
        }
        if (blank) {
            continue;  // an empty line
        }
        values.assign(fields_.size(), {});
        noteLines_.clear();
        bool any = false;
        for (std::size_t c = 0; c < row_.size(); ++c) {
            if (row_[c].empty()) {
                continue;
            }
            // Columns past the mapping go to notes, as do columns mapped to it; either is kept
            // only when there is a notes field.
            const int f = c < mapping_.columns.size() ? mapping_.columns[c] : CsvMapping::kNotes;
            if (f == CsvMapping::kNotes && notesField_ >= 0) {
                noteLines_.push_back(columnName(c) + ": " + row_[c]);
                any = true;
                continue;
            }
            if (f < 0 || static_cast<std::size_t>(f) >= fields_.size()) {
                continue;
            }
            std::string& value = values[static_cast<std::size_t>(f)];
            // Two columns mapped to one field are joined with CR LF for a multi-line field, else
            // with a space, so "12 Main St" and "Apt 4" make "12 Main St Apt 4".
            if (value.empty()) {
                value = std::move(row_[c]);
            } else {
                value += fields_[static_cast<std::size_t>(f)].multiLine ? "\r\n" : " ";
                value += row_[c];
            }
            any = true;
        }
        // A row with values only in ignored columns counts as empty, and the first such line is
        // kept.
        if (!any) {
            if (emptyRows_++ == 0) {
                firstEmptyLine_ = reader_.line();
            }
            continue;
        }
        rowCut_ = 0;
        // Fields of width 0 and the notes field are not cut here; an over-wide value goes whole
        // into the notes before it is cut, and each cut field counts one.
        for (std::size_t f = 0; f < fields_.size(); ++f) {
            if (static_cast<int>(f) == notesField_ || fields_[f].width == 0 ||
                values[f].size() <= fields_[f].width) {
                continue;
            }
            if (notesField_ >= 0) {
                noteLines_.push_back(std::string(fields_[f].header) + ": " + values[f]);
            }
            cutCleanly(values[f], fields_[f].width);
            ++rowCut_;
        }
        // Note lines from unmapped columns and from cut values both count as kept in notes.
        rowKept_ = static_cast<long>(noteLines_.size());
        if (notesField_ >= 0) {
            std::string& notes = values[static_cast<std::size_t>(notesField_)];
            for (const std::string& line : noteLines_) {
                // Appended after whatever the row's own notes column gave, one line each, joined
                // by CR LF.
                notes += notes.empty() ? "" : "\r\n";
                notes += line;
            }
            const CsvField& field = fields_[static_cast<std::size_t>(notesField_)];
            // The notes field is cut last, to its own width, counting one more cut when cutCleanly
            // returns true.
            rowCut_ += field.width > 0 && cutCleanly(notes, field.width) ? 1 : 0;
        }
        cut_ += rowCut_;
        return true;
    }
    return false;
}

namespace csv {

namespace {

// Lower-case letters and digits only: "E-Mail Address" reads "emailaddress".
std::string headerKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        }
    }
    return key;
}

}  // namespace

std::string decode(std::string_view bytes, CsvEncoding encoding) {
    UnicodeForm form = detectUnicodeForm(bytes);
    switch (encoding) {
        // Automatic follows the byte order mark found, if any.
        case CsvEncoding::Auto:
            return unicodeToUtf8(bytes, form);
        case CsvEncoding::Utf8:
            // Under UTF-8 only a UTF-8 mark is honoured; any other detected form is set aside.
            return unicodeToUtf8(bytes, form == UnicodeForm::Utf8Bom ? form : UnicodeForm::None);
        case CsvEncoding::Utf16:
            // Without a big-endian mark the text is read as little-endian UTF-16.
            if (form != UnicodeForm::Utf16BE) {
                form = UnicodeForm::Utf16LE;
            }
            return unicodeToUtf8(bytes, form);
        case CsvEncoding::Windows1252:
        case CsvEncoding::Latin1:
            // A UTF-8 mark is dropped before the bytes are read one per character.
            if (form == UnicodeForm::Utf8Bom) {
                bytes.remove_prefix(3);
            }
            return encoding == CsvEncoding::Latin1 ? fromLatin1(bytes)
                                                   : engine::text::fromWindows1252(bytes);
    }
    return std::string(bytes);
}

std::string decodeMoved(std::string&& bytes) {
    // Text with no byte order mark is returned as it is, moved rather than decoded.
    if (detectUnicodeForm(bytes) == UnicodeForm::None) {
        return std::move(bytes);
    }
    return decode(std::string_view(bytes));
}

char detectDelimiter(std::string_view text) {
    constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
    std::array<long, 3> counts{};
    bool quoted = false;
    // Only the first line counts, outside quotes; a line break inside quotes does not end it.
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < kCandidates.size(); ++i) {
                counts[i] += c == kCandidates[i] ? 1 : 0;
            }
        }
    }
    // Ties go to the earlier candidate, so a line with none of the three gives a comma, and
    // "a;b;c,d" gives a semicolon, two to one.
    std::size_t best = 0;
    for (std::size_t i = 1; i < kCandidates.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    return kCandidates[best];
}

std::vector<int> guessColumns(const std::vector<std::string>& headers, const CsvFieldList& fields,
                              int notesField) {
    // A field is taken by the first column whose name matches its header or an alias, comparing
    // letters and digits only and ignoring case.
    std::vector<int> columns(headers.size(), CsvMapping::kIgnore);
    std::vector<bool> taken(fields.size(), false);
    for (std::size_t c = 0; c < headers.size(); ++c) {
        const std::string key = headerKey(headers[c]);
        // A name with no letter or digit stays ignored, even with a notes field.
        if (key.empty()) {
            continue;
        }
        for (std::size_t f = 0; f < fields.size() && columns[c] == CsvMapping::kIgnore; ++f) {
            bool match = headerKey(fields[f].header) == key;
            for (const char* alias : fields[f].aliases) {
                match = match || headerKey(alias) == key;
            }
            // A later column with the same name finds the field taken, so it goes to notes when
            // there is a notes field and otherwise stays ignored.
            if (match && !taken[f]) {
                columns[c] = static_cast<int>(f);
                taken[f] = true;
            }
        }
        if (columns[c] == CsvMapping::kIgnore && notesField >= 0) {
            columns[c] = CsvMapping::kNotes;
        }
    }
    return columns;
}

void appendRow(std::string& out, const std::vector<std::string>& values, char delimiter) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += delimiter;
        }
        const std::string& v = values[i];
        // A value is quoted when it holds a comma, semicolon, tab, quote, CR or LF, or the
        // delimiter in use.
        if (v.find_first_of(",;\t\"\r\n") == std::string::npos &&
            v.find(delimiter) == std::string::npos) {
            out += v;
            continue;
        }
        out += '"';
        std::size_t from = 0;
        // Each quote is written twice: He said "hi" becomes "He said ""hi""".
        for (std::size_t q = v.find('"'); q != std::string::npos; q = v.find('"', q + 1)) {
            out.append(v, from, q + 1 - from);
            out += '"';  // doubled
            from = q + 1;
        }
        out.append(v, from);
        out += '"';
    }
    // Each row ends with CR LF.
    out += "\r\n";
}

// A row of the field headers, written with appendRow's default delimiter.
void appendHeader(std::string& out, const CsvFieldList& fields) {
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const CsvField& f : fields) {
        names.emplace_back(f.header);
    }
    appendRow(out, names);
}

}  // namespace csv

}  // namespace ledgerly
