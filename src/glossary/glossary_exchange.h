#pragma once
// Export, import and merge of glossaries, free of widgets: the glossary's field list of the
// exchange files (title, subject, the date as month, day and year, the text), an entry in either
// layout, the dates an import reads, and the import into a new glossary.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_table.h"
#include "store/exchange_format.h"
#include "store/import_parser.h"
#include "store/list_exchange.h"

namespace ledgerly {

inline constexpr const char* kGlossaryDefaultSelection = "1111";

// Title, Subject, Date (month, day, year), Glossary.
const ExchangeFieldList& glossaryExchangeFields();

// Appends one entry in the text layout (asText: one line per field, the date in its long form)
// or the database layout (the date as month TAB day TAB year, without zero padding).
void appendGlossaryExport(std::string& out, const GlossaryEntry& entry, std::string_view selection,
                          bool asText);

// A decimal number as an import reads it: leading blanks and one sign allowed, the digits up to
// the first other character, 0 when there is none. Held within ±1,000,000.
long importNumber(std::string_view text);

// The calendar date of an imported month, day and year: nothing unless they make a real day of
// the years 1900 to 2199 (a 13th month, 30 February or the year 93 give nothing).
std::optional<std::chrono::year_month_day> importedDate(long monthValue, long dayValue,
                                                        long yearValue);

// The entry an imported record gives. Its date is today unless the record held all three date
// values, not all of them blank. Date values that make no day of 1900 to 2199 leave today's date
// and mark the record bad, so the summary counts it: an import never stores another date than
// the one it read.
GlossaryEntry glossaryEntryFromImport(ImportRecord& record, std::chrono::year_month_day today);

// The export of the listed entries (RECID and record number of each list row, in list order).
FileStatus buildGlossaryExport(GlossaryTable& table, const std::vector<std::int32_t>& recIds,
                               const std::vector<std::int32_t>& recNos, std::string_view selection,
                               bool asText, std::string& out,
                               const ExchangeProgress& progress = {});

// Parses the DOS text of an import file and appends its records to table (RECIDs 1 up), with
// today as the date of records that hold no whole date. progress gets characters consumed and
// the text length.
FileStatus importGlossaryText(std::string_view dosText, const std::string& selection,
                              char fieldDelimiter, char recordDelimiter, GlossaryTable& table,
                              std::chrono::year_month_day today, ImportCounts& counts,
                              const ExchangeProgress& progress = {});

// The document file of an imported glossary: version, next record identifier, creation time,
// list preferences "0100000000" and the glossary items of a new glossary, fonts included (for a
// printer of printerDpiY), so an imported glossary prints as one made with File > New.
std::string importedGlossaryHeader(const std::string& version, std::int32_t nextRecordId,
                                   std::uint32_t creationTime, int printerDpiY);

// Appends the entries of the glossary at documentPath (a name ending in .GLS in any case) to
// the working pair with RECIDs from nextRecordId on; see mergeListDocument.
MergeResult mergeGlossaryDocument(FileSystem& fs, const std::string& documentPath,
                                  const TablePair& working, std::int32_t nextRecordId,
                                  std::uint16_t& workingCopyCounter, const MergeSteps& steps = {});

}  // namespace ledgerly
