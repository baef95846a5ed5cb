/*
 * Implements the exchange helpers: counting a selection, writing text-layout blocks and database
 * lines, normalising line breaks, proposing export file names, cutting values to a width, reading
 * DOS text and checking the import dialog's delimiter choices. One private scanner, lineBreakAt
 * with appendWithLineBreaks, recognises CR LF, a bare LF and a bare CR. The two writers and
 * withStoredLineBreaks differ only in what they put in place of each break.
 */
#include "store/exchange_format.h"

#include <algorithm>

#include "engine/text_codec.h"

namespace ledgerly {

// Any character other than '1' counts as unselected.
int selectedCount(std::string_view selection) {
    return static_cast<int>(std::count(selection.begin(), selection.end(), '1'));
}

// Stops at the shorter of fields and selection. Fields with value counts 1, 3, 1 and the selection
// "110" give 1 + 3 = 4.
int selectedValueCount(const ExchangeFieldList& fields, std::string_view selection) {
    int n = 0;
    for (std::size_t p = 0; p < fields.size() && p < selection.size(); ++p) {
        if (selection[p] == '1') {
            n += fields[p].valueCount;
        }
    }
    return n;
}

namespace {

// The length of the line break at text[i] (CR LF, a bare LF or a bare CR), or 0.
std::size_t lineBreakAt(std::string_view text, std::size_t i) {
    // Requires i < text.size(). In "a\r\nb" the break at i = 1 has length 2; in "a\rb" it has
    // length 1.
    if (text[i] == '\n') {
        return 1;
    }
    if (text[i] != '\r') {
        return 0;
    }
    return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// Appends text with each of its line breaks, whatever its form, written as lineBreak.
void appendWithLineBreaks(std::string& out, std::string_view text, std::string_view lineBreak) {
    // i advances by the whole break length, so CR LF gives one replacement, not two.
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = lineBreakAt(text, i); n > 0) {
            out += lineBreak;
            i += n;
        } else {
            out += text[i++];
        }
    }
}

}  // namespace

void appendTextBlock(std::string& out, const std::vector<std::string_view>& lines) {
    for (const std::string_view line : lines) {
        appendWithLineBreaks(out, line, "\r\n");
        out += "\r\n";
    }
    // The extra CR LF leaves an empty line between entries; an entry with no lines still writes
    // this one CR LF.
    out += "\r\n";
}

void appendDatabaseLine(std::string& out, const std::vector<std::string_view>& values) {
    // Line breaks are turned into blanks value by value: a CR ending one value and an LF
    // beginning the next are two breaks, four blanks, and the TAB between them stays.
    for (std::size_t i = 0; i < values.size(); ++i) {
        // n values give n - 1 TABs, and an empty list writes only the closing CR LF.
        if (i > 0) {
            out += '\t';
        }
        appendWithLineBreaks(out, values[i], "  ");
    }
    out += "\r\n";
}

std::string withStoredLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    appendWithLineBreaks(out, value, "\r\n");
    return out;
}

std::string proposeExportName(std::string_view title, std::string_view extension) {
    std::size_t end = 0;
    // Counts UTF-8 characters: each step passes one lead byte, then the continuation bytes of form
    // 10xxxxxx. "Café notes" takes "Café not" (9 bytes), is cut at the blank to "Café", and
    // becomes "Café.txt".
    for (int chars = 0; end < title.size() && chars < 8; ++chars) {
        ++end;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    std::string name(title.substr(0, end));
    // A title that begins with one of these characters or with a dot leaves an empty name, and the
    // result is then the extension alone.
    const std::size_t cut = name.find_first_of(" #%;/\\");
    if (cut != std::string::npos) {
        name.resize(cut);
    }
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name.append(extension);
}

bool fitToWidth(std::string& value, std::size_t width) {
    if (value.size() <= width) {
        return false;
    }
    value.resize(engine::text::cutLength(value, width));
    // If the cut falls between CR and LF, the CR is dropped too, so no half line break is left at
    // the end.
    if (!value.empty() && value.back() == '\r') {
        value.pop_back();
    }
    return true;
}

std::string readDosText(std::string_view bytes) {
    // Everything from the first Ctrl+Z byte on is dropped before line breaks are handled.
    const std::size_t eof = bytes.find('\x1a');
    if (eof != std::string_view::npos) {
        bytes = bytes.substr(0, eof);
    }
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR is dropped only when an LF follows, so a CR at the very end stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;  // the LF that follows is kept
        }
        text += bytes[i];
    }
    return text;
}

namespace {

// The delimiter of one group, or a message.
bool pickDelimiter(DelimiterChoice choice, const std::string& other, const char* emptyMessage,
                   char* out, std::string* message) {
    // Tab and Return never look at other. For Other, only the first byte is used: the lead byte of
    // any multi-byte UTF-8 character is 0x80 or above and is refused, as is a zero byte.
    switch (choice) {
        case DelimiterChoice::Tab:
            *out = '\t';
            return true;
        case DelimiterChoice::Return:
            *out = '\n';
            return true;
        case DelimiterChoice::Other:
            break;
    }
    if (other.empty()) {
        *message = emptyMessage;
        return false;
    }
    const auto c = static_cast<unsigned char>(other[0]);
    if (c >= 0x80 || c == 0) {
        *message = kDelimiterOneByte;
        return false;
    }
    *out = static_cast<char>(c);
    return true;
}

}  // namespace

DelimiterCheck checkImportChoices(const ImportChoices& choices) {
    DelimiterCheck check;
    // The || stops at the first failure, so the field delimiter's message wins and the record
    // group is not examined. A field Tab with a record Other of a TAB passes both picks and then
    // fails the equality test.
    if (!pickDelimiter(choices.field, choices.fieldOther, kTypeFieldDelimiter, &check.field,
                       &check.message) ||
        !pickDelimiter(choices.record, choices.recordOther, kTypeRecordDelimiter, &check.record,
                       &check.message)) {
        return check;
    }
    if (check.field == check.record) {
        check.message = kDelimitersDiffer;
    } else if (selectedCount(choices.selection) == 0) {
        check.message = kSelectFieldToImport;
    }
    return check;
}

}  // namespace ledgerly
