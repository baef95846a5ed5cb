#pragma once
// Export, import and merge of glossaries, free of widgets: the glossary's field list of the
// exchange files (title, subject, the date as month, day and year, the text), an entry in either
// layout, the dates an import reads, and the import into a new glossary.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "glossary/glossary_entry.h"
#include "store/exchange_format.h"
#include "store/import_parser.h"
#include "store/list_exchange.h"

namespace ledgerly {

inline constexpr const char* kGlossaryDefaultSelection = "1111";

// Title, Subject, Date (month, day, year), Glossary.
const ExchangeFieldList& glossaryExchangeFields();

// "Tuesday, January 05, 1993": weekday, month name, day of two digits, year.
std::string glossaryLongDate(std::chrono::year_month_day date);
// "01/05/1993": month and day of two digits, the year whole.
std::string glossaryShortDate(std::chrono::year_month_day date);

// Appends one entry in the text layout (asText: one line per field, the date in its long form)
// or the database layout (the date as month TAB day TAB year, without zero padding).
void appendGlossaryExport(std::string& out, const GlossaryEntry& entry, std::string_view selection,
                          bool asText);

// A decimal number as an import reads it: leading blanks and one sign allowed, the digits up to
// the first other character, 0 when there is none. Held within ±1,000,000.
long importNumber(std::string_view text);

// The calendar date of an imported month, day and year: the year at least 1970 and at most
// 2199, the month 1 to 12, the day 1 to the last of its month (a day past it, such as 31 April,
// is the month's last day).
std::chrono::year_month_day importedDate(long monthValue, long dayValue, long yearValue);

// The entry an imported record gives. Its date is today unless the record held all three date
// values.
GlossaryEntry glossaryEntryFromImport(const ImportRecord& record,
                                      std::chrono::year_month_day today);

}  // namespace ledgerly
