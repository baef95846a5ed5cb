#pragma once
// Export, import and merge of telephone directories, free of widgets: the telephone field list
// of the exchange files, the entry in either layout, the import into a new directory and the
// merge of another directory's table into the working copy.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "phones/phone_entry.h"
#include "phones/phone_table.h"
#include "store/exchange_format.h"
#include "store/file_system.h"
#include "store/import_parser.h"
#include "store/list_exchange.h"
#include "store/list_kind.h"

namespace ledgerly {

inline constexpr const char* kPhoneDefaultSelection = "1101000";
inline constexpr const char* kCommandFailed = "Command failed.";
inline constexpr const char* kMustAddPhn = "Must add extension .PHN to file name.";

// First Name, Last Name, Company, All Telephones (home, work, fax), Home Address, Business
// Address, Notes.
const ExchangeFieldList& phoneExchangeFields();

// Appends one entry in the text layout (asText) or the database layout.
void appendPhoneExport(std::string& out, const PhoneEntry& entry, std::string_view selection,
                       bool asText);

// The entry an imported record gives (the three telephone values go to home, work, fax).
PhoneEntry phoneEntryFromImport(const ImportRecord& record);

// The export of the listed entries: recIds and recNos are the RECID and record number of each
// list row in list order. A row whose record no longer carries its RECID is found by RECID.
FileStatus buildPhoneExport(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, std::string_view selection,
                            bool asText, std::string& out, const ExchangeProgress& progress = {});

// Parses the DOS text of an import file and appends its records to table (RECIDs 1 up),
// keeping the table open meanwhile. progress gets characters consumed and the text length.
FileStatus importPhoneText(std::string_view dosText, const std::string& selection,
                           char fieldDelimiter, char recordDelimiter, PhoneTable& table,
                           ImportCounts& counts, const ExchangeProgress& progress = {});

// The document file of an imported directory: version, next record identifier, creation time
// and the telephone items of a new directory, fonts included (for a printer of printerDpiY), so
// an imported directory prints as one made with File > New.
std::string importedPhoneHeader(const std::string& version, std::int32_t nextRecordId,
                                std::uint32_t creationTime, int printerDpiY);

// Writes the imported directory at path: the header and a copy of the temporary table pair as
// path's table and index, all renamed into place together. The temporary pair stays.
FileStatus saveImportedDirectory(FileSystem& fs, const std::string& path, const std::string& header,
                                 const TablePair& imported);

// Appends the entries of the directory at documentPath (a name ending in .PHN in any case) to
// the working pair, giving them RECIDs from nextRecordId on. The work is done on a copy of the
// working pair named like a working copy, renamed over it only when complete. The source is
// only read.
MergeResult mergePhoneDirectory(FileSystem& fs, const std::string& documentPath,
                                const TablePair& working, std::int32_t nextRecordId,
                                std::uint16_t& workingCopyCounter, const MergeSteps& steps = {});

}  // namespace ledgerly
