#pragma once
// vCard files (versions 2.1, 3.0 and 4.0) read into cards of properties, and the pieces a writer
// needs: escaping, folding and the card frame. Nothing here knows a list kind; a kind maps the
// properties to its entry.
//
//   VCardReader reader(bytes);
//   VCard card;
//   while (reader.next(card)) {
//       if (!card.ended) { ... }               // skipped: the card was never closed
//       for (const VCardProperty& p : card.properties) {
//           if (p.name == "N") { auto parts = vcard::components(p.value); ... }
//       }
//   }
//
// Reading: lines end in CR LF or a lone LF; a line that begins with a blank or a TAB continues
// the one before (the blank is dropped). In 2.1 a quoted-printable value goes on across lines
// ending in "=", and a BASE64 value across the lines up to an empty one. Quoted-printable
// values are decoded and their CHARSET applied (UTF-8, US-ASCII, ISO-8859-1, Windows-1252);
// any other value whose bytes are not UTF-8 is read as Windows-1252. Property and parameter
// names are upper-cased, a group ("item1.") is kept apart. Values stay escaped: a kind splits
// and unescapes them with the functions below.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ledgerly {

// The version a card is written in: 4.0 (RFC 6350), or 3.0 for older address books.
enum class VCardVersion { V4, V3 };

struct VCardProperty {
    std::string group;  // "ITEM1" of "item1.TEL"; empty when none
    std::string name;   // upper case: "TEL"
    // Parameters in order, names upper case, values as written without quotes. A 2.1 bare
    // parameter ("TEL;HOME;VOICE") is a TYPE.
    std::vector<std::pair<std::string, std::string>> params;
    std::string value;  // UTF-8, still escaped

    // True when a TYPE parameter holds type (any case), alone or in a comma list.
    bool hasType(std::string_view type) const;
};

struct VCard {
    std::vector<VCardProperty> properties;  // BEGIN, VERSION and END not among them
    std::string version;                    // as written: "2.1", "3.0", "4.0", or empty
    std::size_t line = 0;                   // the line of BEGIN:VCARD, 1 up
    bool ended = false;                     // END:VCARD was found
};

class VCardReader {
public:
    // bytes must outlive the reader. A UTF-8 byte-order mark at the start is skipped.
    explicit VCardReader(std::string_view bytes);

    // The next card; false when there is none. A card that is not closed before the next
    // BEGIN:VCARD or the end of the file comes with ended false. Lines outside cards and cards
    // nested in a 2.1 AGENT are passed over.
    bool next(VCard& card);

    // Bytes read so far, for progress.
    std::size_t position() const { return pos_; }

private:
    // One logical line (folding undone); false at the end of the file.
    bool readLine(std::string& line, std::size_t& lineNo);
    bool rawLine(std::string_view& line);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t lineNo_ = 0;
    std::string pending_;  // a line read ahead (BEGIN of the next card)
    std::size_t pendingLine_ = 0;
    bool hasPending_ = false;
};

namespace vcard {

// The components of a structured value (N, ADR, ORG), split at each ";" that is not escaped,
// each one unescaped.
std::vector<std::string> components(std::string_view value);

// An escaped text value as plain text: "\n" and "\N" become CR LF, "\\", "\,", "\;" and "\:"
// their character; any other backslash stays.
std::string unescape(std::string_view value);

// Text as a vCard value: backslash, comma and semicolon escaped, every line break (CR LF, a
// lone CR or a lone LF) written as "\n".
std::string escape(std::string_view text);

// Appends one content line "NAME:value" (name may carry its parameters) followed by CR LF,
// folded so that no line exceeds 75 octets: a fold is CR LF and a blank, and never falls inside
// a UTF-8 character.
void appendLine(std::string& out, std::string_view name, std::string_view value);

}  // namespace vcard

}  // namespace ledgerly
