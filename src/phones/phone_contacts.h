#pragma once
// Telephone directories to and from the files address books and spreadsheets exchange: vCard
// (4.0, or 3.0 for older address books) and CSV, free of widgets. Imports add to the open
// directory all or nothing, like a merge: new RECIDs from the document's next record identifier.
//
// vCard of an entry: N (last name; first name), FN (first and last name, else the company, else
// a number, else "(no name)"), UID (from the document and the RECID), ORG (company), TEL;TYPE=home
// / work / fax, ADR;TYPE=home and ADR;TYPE=work with the whole address text as the street (its
// lines joined by "\n"), NOTE. Reading back:
//   - N gives the names (further given names follow the first name); without N, FN is split at
//     its last blank into first and last name, unless it only repeats ORG;
//   - ORG's first component is the company;
//   - TEL typed fax, home or work fills that number, a preferred one (PREF, TYPE=pref) first; a
//     mobile number fills the home number when it is free, never the work one; a TEL of no such
//     type (voice, none) fills the home number, else the work number, when still empty;
//   - ADR typed home or work fills that address, an untyped one the first empty address; an
//     address is its lines: post box, extended address, street, "locality region code",
//     country, the empty ones left out;
//   - NOTEs are joined line by line; after them the notes keep, as "Label: value" lines, what
//     has no field (a second home number, e-mail addresses, birthday, title, URL, nickname,
//     categories, name prefix and suffix, ORG units, an address book's own labels) and the
//     whole of a value longer than its field, whose field holds a clean cut (cutCleanly);
//   - pictures, keys, UID and the like are passed over.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "phones/phone_entry.h"
#include "phones/phone_exchange.h"  // ExchangeProgress, writeExportFile
#include "phones/phone_table.h"
#include "store/contact_import.h"
#include "store/csv.h"
#include "store/file_system.h"
#include "store/import_summary.h"
#include "store/vcard.h"

namespace ledgerly {

// First Name, Last Name, Company, Home Phone, Business Phone, Fax, Home Address, Business
// Address, Notes, with the names other address books give them.
const CsvFieldList& phoneCsvFields();
std::vector<std::string> phoneCsvValues(const PhoneEntry& entry);
// The index of Notes in phoneCsvFields().
int phoneCsvNotesField();
PhoneEntry phoneEntryFromCsv(const std::vector<std::string>& values);

// documentId (the document's creation time) and the RECID give the card's UID, the same at
// every export.
void appendPhoneVCard(std::string& out, const PhoneEntry& entry, VCardVersion version,
                      std::uint32_t documentId = 0);

struct CardEntry {
    PhoneEntry entry;
    bool empty = true;     // no name, company, number, address or note
    long cut = 0;          // values cut to the field widths
    long keptInNotes = 0;  // lines put into the notes
};
CardEntry phoneEntryFromVCard(const VCard& card);

// The listed entries (RECIDs and record numbers in list order, as for buildPhoneExport) as a
// vCard file or a CSV file with its header row.
FileStatus buildPhoneVCards(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, VCardVersion version,
                            std::string& out, const ExchangeProgress& progress = {},
                            std::uint32_t documentId = 0);
FileStatus buildPhoneCsv(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                         const std::vector<std::int32_t>& recNos, std::string& out,
                         const ExchangeProgress& progress = {});

// Adds the cards of a vCard file to the working pair in place, all or nothing. progress gets
// bytes read and in all.
ContactImport importPhoneVCards(FileSystem& fs, std::string_view bytes, const TablePair& working,
                                std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                                const ExchangeProgress& progress = {});

// Adds the rows of a CSV text (csv::decode) to the working pair under mapping.
ContactImport importPhoneCsv(FileSystem& fs, std::string_view text, const CsvMapping& mapping,
                             const TablePair& working, std::int32_t nextRecordId,
                             std::uint16_t& workingCopyCounter,
                             const ExchangeProgress& progress = {});

}  // namespace ledgerly
