#pragma once
// The delimited text files the list kinds exchange with other programs, free of widgets and
// parameterised by a kind's field list, so the telephone directory and the glossary share them.
//
// A field-selection string holds one "0" or "1" per exchange position of the kind, in the kind's
// fixed order. A position gives one value in a delimited line, or several (the telephone numbers
// give three). Values are written in position order whatever order the user chose them in.
//
// Text layout (to be edited): every line of a selected position followed by CR LF, then one more
// CR LF after each entry. Database layout (to be imported): the selected values joined by TAB,
// every line break inside a value turned into two blanks, CR LF at the end. Neither layout quotes:
// a TAB inside a value is written as it is.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly {

// One exchange position of a kind: its check-box texts and the number of values it gives.
struct ExchangeField {
    const char* exportLabel;  // "First Name"
    const char* importLabel;  // "First Name (1)"
    int controlId;
    int valueCount;
};

using ExchangeFieldList = std::vector<ExchangeField>;

// The number of "1" characters.
int selectedCount(std::string_view selection);
// The number of values a delimited record holds for the selection (k, or k + 2 for the
// telephone numbers).
int selectedValueCount(const ExchangeFieldList& fields, std::string_view selection);

// One entry's text-layout block: the lines of the selected positions in position order, CR LF
// after each, and one CR LF more. A line break inside a value is written as CR LF whatever its
// stored form.
void appendTextBlock(std::string& out, const std::vector<std::string_view>& lines);

// One entry's database line: values joined by TAB, every line break inside a value (CR LF, a
// bare LF or a bare CR) turned into two blanks, then CR LF. No line break is left inside the
// line, so an import with the Return delimiter takes each entry whole.
void appendDatabaseLine(std::string& out, const std::vector<std::string_view>& values);

// The name the export proposes from a document title: its first 8 characters, cut before the
// first of " #%;/\" and before the first ".", then the extension. Characters, not bytes, so a
// UTF-8 title is never cut inside a character.
std::string proposeExportName(std::string_view title, std::string_view extension = ".txt");

// Cuts value to width bytes between characters (and never between the CR and LF of a line
// break); true when it was cut.
bool fitToWidth(std::string& value, std::size_t width);

// value with every line break (CR LF, a bare LF, a bare CR) in the form the tables keep: CR LF.
std::string withStoredLineBreaks(std::string_view value);

// The bytes of a file read as DOS text: CR LF reads as LF, a lone CR stays, Ctrl+Z (26) ends
// the text.
std::string readDosText(std::string_view bytes);

// The choices of the import dialog, before they are checked.
enum class DelimiterChoice { Tab, Return, Other };

struct ImportChoices {
    std::string selection;
    DelimiterChoice field = DelimiterChoice::Tab;
    std::string fieldOther;  // the text of the "Other" box, UTF-8
    DelimiterChoice record = DelimiterChoice::Return;
    std::string recordOther;
};

struct DelimiterCheck {
    std::string message;  // empty when the choices are accepted
    char field = '\t';
    char record = '\n';
};

// Checks the import dialog's choices in the order field delimiter, record delimiter, equality,
// fields. A delimiter is one byte: an "Other" character outside ASCII is refused.
DelimiterCheck checkImportChoices(const ImportChoices& choices);

inline constexpr const char* kSelectFieldToExport =
    "Select at least one field to export and try again.";
inline constexpr const char* kSelectFieldToImport =
    "Select at least one field to import and try again.";
inline constexpr const char* kTypeFieldDelimiter = "Type a field delimiter.";
inline constexpr const char* kTypeRecordDelimiter = "Type a record delimiter.";
inline constexpr const char* kDelimitersDiffer = "Delimiters must be different.";
inline constexpr const char* kDelimiterOneByte =
    "A delimiter must be a single character of the ASCII set (a letter, digit, sign or "
    "blank); type another one.";

}  // namespace ledgerly
