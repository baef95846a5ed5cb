#pragma once
// Telephone directories to and from the files address books and spreadsheets exchange: vCard
// (4.0, or 3.0 for older address books) and CSV, free of widgets. Imports add to the open
// directory all or nothing, like a merge: new RECIDs from the document's next record identifier.
//
// vCard of an entry: N (last name; first name) and FN (first and last name, or the company when
// both are empty), ORG (company), TEL;TYPE=home / work / fax, ADR;TYPE=home and ADR;TYPE=work
// with the whole address text as the street (its lines joined by "\n"), NOTE. Reading back:
//   - N gives the names (further given names follow the first name); without N, FN is split at
//     its last blank into first and last name, unless it only repeats ORG;
//   - ORG's first component is the company;
//   - TEL typed fax, home or work fills that number; a TEL of no such type (cell, voice, none)
//     fills the home number, else the work number, when still empty after the typed ones;
//   - ADR typed home or work fills that address, an untyped one the first empty address; an
//     address is its lines: post box, extended address, street, "locality region code",
//     country, the empty ones left out;
//   - NOTEs are joined line by line; what has no field left (a second home number, a third
//     address) goes into the notes as "Mobile: ..." and the like;
//   - other properties (PHOTO, EMAIL, X-...) are passed over.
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
PhoneEntry phoneEntryFromCsv(const std::vector<std::string>& values);

void appendPhoneVCard(std::string& out, const PhoneEntry& entry, VCardVersion version);

struct CardEntry {
    PhoneEntry entry;
    bool empty = true;     // no name, company, number, address or note
    long cut = 0;          // values cut to the field widths
    long keptInNotes = 0;  // numbers and addresses put into the notes
};
CardEntry phoneEntryFromVCard(const VCard& card);

// The listed entries (RECIDs and record numbers in list order, as for buildPhoneExport) as a
// vCard file or a CSV file with its header row.
FileStatus buildPhoneVCards(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, VCardVersion version,
                            std::string& out, const ExchangeProgress& progress = {});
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
