#pragma once
// The file names of the three list kinds: the document file the user names, the table and
// index beside it with the same base name, and the prefix of the working copy's name.
#include <string>

namespace ledgerly {

struct ListKind {
    const char* documentExt;  // ".PHN"
    const char* tableExt;     // ".DTP"
    const char* indexExt;     // ".DPX"
    const char* tempPrefix;   // "DTP"
};

inline constexpr ListKind kPhoneKind{".PHN", ".DTP", ".DPX", "DTP"};
inline constexpr ListKind kGlossaryKind{".GLS", ".DTG", ".DGX", "DTG"};
inline constexpr ListKind kReminderKind{".REM", ".DTR", ".DRX", "DTR"};

struct TablePair {
    std::string table;
    std::string index;
};

// ASCII upper case (a to z only); other bytes stay.
std::string upperAscii(std::string text);
bool equalsIgnoreCase(const std::string& a, const std::string& b);

// Upper-cases the first byte of text when it is a to z (names and titles as they are stored).
void capitalizeFirstLetter(std::string& text);

// Removes trailing blanks; an all-blank value becomes empty.
std::string trimTrailingBlanks(std::string text);

// The path without its last extension when that extension is ext (any case); else the path.
std::string stripExtension(const std::string& path, const std::string& ext);

// The index of a table: the table's extension (any case) replaced by the index extension, or the
// index extension appended when the name has no table extension.
std::string indexPathForTable(const std::string& tablePath, const ListKind& kind);

}  // namespace ledgerly
