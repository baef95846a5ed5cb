#pragma once
// Comma-separated files (RFC 4180) over a kind's field list: a header row with the field names,
// values quoted with double quotes when they hold a delimiter, a quote or a line break (quotes
// doubled inside). Reading takes comma, semicolon or TAB, line breaks inside quoted values, and
// rows ending in CR LF or a lone LF; a column goes to the field the user chose for it. Each value
// is decided on its own: valid UTF-8 as it is, else Windows-1252; its line breaks are CR LF.
//
//   const std::string text = csv::decode(fileBytes, CsvEncoding::Auto);
//   CsvMapping mapping{csv::detectDelimiter(text), true, {}};
//   mapping.columns = csv::guessColumns(firstRow, fields);
//   CsvImport rows(text, fields, mapping, notesField);
//   std::vector<std::string> values;   // one per field of the kind
//   while (rows.next(values)) { ... }
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly {

// One field of a kind as the CSV files know it.
struct CsvField {
    const char* header;                // the name in the header row: "First Name"
    std::vector<const char*> aliases;  // other header names read as this field, in English
    std::size_t width;                 // bytes the field stores
    bool multiLine;  // several columns going to it are joined by CR LF (by a blank otherwise)
};

using CsvFieldList = std::vector<CsvField>;

// How the bytes of a CSV file are read: Auto finds UTF-16 and UTF-32 by their byte-order mark
// or the NULs of UTF-16, and otherwise leaves each value to be decided on its own (UTF-8, else
// Windows-1252); the others read the whole file in that encoding (UTF-16 by its mark, little-
// endian without one).
enum class CsvEncoding { Auto, Utf8, Utf16, Windows1252, Latin1 };

// How the columns of a file go to the fields: the delimiter, whether the first row holds names,
// and for each column a field index, kIgnore, or kNotes (its values go into the notes as
// "Column name: value" lines).
struct CsvMapping {
    static constexpr int kIgnore = -1;
    static constexpr int kNotes = -2;
    char delimiter = ',';
    bool header = true;
    std::vector<int> columns;
    CsvEncoding encoding = CsvEncoding::Auto;
};

// Reads the rows of a CSV text one by one.
class CsvReader {
public:
    // text must outlive the reader.
    CsvReader(std::string_view text, char delimiter);

    // The next row's values; false at the end of the text.
    bool next(std::vector<std::string>& row);
    // The line where the row last read began, 1 up.
    std::size_t line() const { return rowLine_; }
    // A quote that opens a value of the row last read is never closed: the row is no row (its
    // values are what was read), and reading goes on at the line after the one it began on. A
    // quote inside an unquoted value is text.
    bool unclosedQuote() const { return unclosed_; }
    std::size_t position() const { return pos_; }

private:
    std::string_view text_;
    char delimiter_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t rowLine_ = 0;
    bool unclosed_ = false;
};

// The rows of a CSV text as values of a kind's fields. The header row (when the mapping says so),
// empty lines and rows with no value in the chosen columns (counted) are passed over, and so is
// a row whose quote is never closed (counted with its line). Values are cut to the field widths
// (cutCleanly); a field of width 0 is never cut (the kind reads it, a date say).
//
// With a notes field nothing of a row is lost: the values of kNotes columns, the values past the
// columns of the mapping (a ragged row) and the whole of each value that was cut go into the
// notes as "Name: value" lines after the row's own notes, and are counted.
class CsvImport {
public:
    CsvImport(std::string_view text, const CsvFieldList& fields, CsvMapping mapping,
              int notesField = -1);

    // One value per field (empty for fields no column goes to); false at the end.
    bool next(std::vector<std::string>& values);

    long emptyRows() const { return emptyRows_; }
    std::size_t firstEmptyLine() const { return firstEmptyLine_; }
    // The rows whose quote is never closed, and the line of the first; 0 when none.
    long unclosedRows() const { return unclosedRows_; }
    std::size_t unclosedLine() const { return unclosedLine_; }
    long cutValues() const { return cut_; }
    // The values of the row last given that were cut, and those it put into the notes.
    long rowCuts() const { return rowCut_; }
    long rowKeptInNotes() const { return rowKept_; }
    // The line where the row last given began, 1 up.
    std::size_t line() const { return reader_.line(); }
    std::size_t position() const { return reader_.position(); }

private:
    // The name of column c in the notes: its header, else "Column n".
    std::string columnName(std::size_t c) const;

    CsvReader reader_;
    const CsvFieldList& fields_;
    CsvMapping mapping_;
    int notesField_;
    std::vector<std::string> row_;
    std::vector<std::string> headers_;
    std::vector<std::string> noteLines_;
    bool first_ = true;
    long emptyRows_ = 0;
    std::size_t firstEmptyLine_ = 0;
    long unclosedRows_ = 0;
    std::size_t unclosedLine_ = 0;
    long cut_ = 0;
    long rowCut_ = 0;
    long rowKept_ = 0;
};

namespace csv {

// The bytes of a file as the text a CsvReader reads, a byte-order mark dropped.
std::string decode(std::string_view bytes, CsvEncoding encoding = CsvEncoding::Auto);
// The same under Auto, taking the bytes: a file in no Unicode form of its own is not copied.
std::string decodeMoved(std::string&& bytes);

// The delimiter of the first line: the most frequent of comma, semicolon and TAB outside
// quotes; comma when none occurs.
char detectDelimiter(std::string_view text);

// The field each header name goes to, by the field's name or one of its aliases compared
// without regard to case, blanks and signs ("E-mail" equals "email"); kIgnore when unknown or
// when an earlier column already took that field. With a notes field (its index, -1 for none)
// a named column no field takes is kNotes instead: its values are kept, not lost.
std::vector<int> guessColumns(const std::vector<std::string>& headers, const CsvFieldList& fields,
                              int notesField = -1);

// Appends one row: the values joined by the delimiter, each quoted when it holds the delimiter,
// a comma, a semicolon, a TAB, a quote or a line break; CR LF at the end.
void appendRow(std::string& out, const std::vector<std::string>& values, char delimiter = ',');

// The header row of a field list.
void appendHeader(std::string& out, const CsvFieldList& fields);

}  // namespace csv

}  // namespace ledgerly
