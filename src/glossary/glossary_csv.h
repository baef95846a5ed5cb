#pragma once
// Glossaries to and from comma-separated files for spreadsheets, free of widgets: the columns
// Title, Subject, Date and Glossary, the date written YYYY-MM-DD and read back from that form
// or from MM/DD/YYYY. An import adds to the open glossary all or nothing, like a merge: new
// RECIDs from the document's next record identifier; a row whose date cannot be read is skipped
// and the summary says why; a row with no date takes today's.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_table.h"
#include "store/contact_import.h"
#include "store/csv.h"

namespace ledgerly {

// Title, Subject, Date, Glossary, with the names other programs give them.
const CsvFieldList& glossaryCsvFields();
std::vector<std::string> glossaryCsvValues(const GlossaryEntry& entry);

// "1993-01-05".
std::string glossaryIsoDate(std::chrono::year_month_day date);
// The date of a CSV value: YYYY-MM-DD or MM/DD/YYYY (month and day of one or two digits),
// blanks around it ignored. Nothing when it is neither, or not a calendar date from 1900 to 2199.
std::optional<std::chrono::year_month_day> glossaryDateFromCsv(std::string_view text);

// The entry of one row's values (in the order of glossaryCsvFields(), taken from values);
// false, with the reason, when its date cannot be read. An empty date is today.
bool glossaryEntryFromCsv(std::vector<std::string>& values, std::chrono::year_month_day today,
                          GlossaryEntry& entry, std::string* why);

// The listed entries (RECID and record number of each list row, in list order) as a CSV file
// with its header row.
FileStatus buildGlossaryCsv(GlossaryTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, std::string& out,
                            const ExchangeProgress& progress = {});

// Adds the rows of a CSV text (csv::decode) to the working pair under mapping.
ContactImport importGlossaryCsv(FileSystem& fs, std::string_view text, const CsvMapping& mapping,
                                const TablePair& working, std::int32_t nextRecordId,
                                std::uint16_t& workingCopyCounter,
                                std::chrono::year_month_day today,
                                const ExchangeProgress& progress = {});

}  // namespace ledgerly
