/*
 * Converts glossary entries to CSV rows and CSV rows back to entries. An export reserves space,
 * writes the header row and hands a per-entry callback to buildListExport that appends the
 * glossaryCsvValues of each entry. An import gives importCsvRows the field list and a row
 * converter that calls glossaryEntryFromCsv with the same today for every row. The field list, the
 * values vector and the Column enum share one order, so a new column must be added to all three.
 */
#include "glossary/glossary_csv.h"

#include <algorithm>

#include "engine/text_codec.h"
#include "platform/calendar_dates.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace {

using namespace std::chrono;

// Column positions in the order of glossaryCsvFields and glossaryCsvValues; glossaryEntryFromCsv
// indexes a row's values with them.
enum Column { Title, Subject, Date, Text };

// Rows an export makes room for before it starts (about 64 MB).
constexpr std::size_t kReservedRows = 16000;

// The reason stored in *why for a row whose non-blank date glossaryDateFromCsv rejects.
constexpr const char* kBadDate =
    "the date is not a date from 1900 to 2199 written YYYY-MM-DD or MM/DD/YYYY";

}  // namespace

const CsvFieldList& glossaryCsvFields() {
    // A function-local static, built on the first call and shared after that. Each field has a
    // name, other header names, a byte limit (0 for Date) and a flag that is true only for
    // Glossary.
    static const CsvFieldList fields = {
        {"Title",
         {"Name", "Term", "Word", "Heading", "Entry", "Keyword"},
         GlossaryTable::kTitleBytes,
         false},
        {"Subject",
         {"Category", "Topic", "Group", "Subject Area", "Keywords"},
         GlossaryTable::kSubjectBytes,
         false},
        // Read by the glossary itself: never cut.
        {"Date",
         {"Created", "Date Created", "Modified", "Date Modified", "Last Modified", "Day"},
         0,
         false},
        {"Glossary",
         {"Text", "Notes", "Note", "Definition", "Description", "Meaning", "Body", "Content",
          "Contents", "Comments", "Comment", "Details"},
         GlossaryTable::kGlossaryBytes,
         true},
    };
    return fields;
}

std::vector<std::string> glossaryCsvValues(const GlossaryEntry& entry) {
    using engine::text::toUtf8;
    // The values come in Column order. Texts pass through toUtf8, and the date is written
    // YYYY-MM-DD.
    return {toUtf8(entry.title), toUtf8(entry.subject), glossaryIsoDate(entry.date),
            toUtf8(entry.glossary)};
}

std::string glossaryIsoDate(year_month_day date) {
    // glossaryDateDigits returns eight characters (the year is clamped to 0..9999, month and day
    // to at most 99), so the substr offsets stay in range. For example, 1993-01-05 gives
    // "19930105", then "1993-01-05".
    const std::string digits = glossaryDateDigits(date);
    return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
}

std::optional<year_month_day> glossaryDateFromCsv(std::string_view text) {
    // The ISO form is tried first; the typed MM/DD/YYYY form is tried only when it fails, with
    // TwoDigitYears::Refused.
    if (const std::optional<year_month_day> iso = parseIsoDate(text)) {
        return iso;
    }
    return parseTypedDate(text, TwoDigitYears::Refused);
}

bool glossaryEntryFromCsv(std::vector<std::string>& values, year_month_day today,
                          GlossaryEntry& entry, std::string* why) {
    // Reset first, so no field of what entry held before (recId included) survives into this row.
    entry = GlossaryEntry{};
    // The row is padded or cut to four values so every Column index is valid. A row of two values
    // gets an empty Date and Text.
    values.resize(4);
    const std::string& date = values[Date];
    // An empty date, or one of only spaces and tabs, counts as missing and takes today instead of
    // failing.
    if (date.find_first_not_of(" \t") == std::string::npos) {
        entry.date = today;
    } else if (const std::optional<year_month_day> read = glossaryDateFromCsv(date)) {
        entry.date = *read;
    } else {
        *why = kBadDate;
        return false;
    }
    // The texts are moved, not copied, so values is left with moved-from strings and the caller
    // must not read them afterwards.
    entry.title = std::move(values[Title]);
    entry.subject = std::move(values[Subject]);
    entry.glossary = std::move(values[Text]);
    return true;
}

FileStatus buildGlossaryCsv(GlossaryTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, std::string& out,
                            const ExchangeProgress& progress) {
    // Room for entries of every width up front: growing a file of many long texts step by step
    // would copy it again and again. Pages never written cost nothing.
    constexpr std::size_t kRowBytes = GlossaryTable::kTitleBytes + GlossaryTable::kSubjectBytes +
                                      GlossaryTable::kGlossaryBytes + 32;
    // kReservedRows caps the reservation. With kRowBytes per row, at most 16,000 rows' worth is
    // reserved however many are listed, and a short list reserves only its own share.
    out.reserve(out.size() + std::min(recIds.size(), kReservedRows) * kRowBytes);
    // The header row is written before any entry row.
    csv::appendHeader(out, glossaryCsvFields());
    return buildListExport<GlossaryTable, GlossaryEntry>(
        table, recIds, recNos,
        [&out](const GlossaryEntry& entry) { csv::appendRow(out, glossaryCsvValues(entry)); },
        progress);
}

ContactImport importGlossaryCsv(FileSystem& fs, std::string_view text, const CsvMapping& mapping,
                                const TablePair& working, std::int32_t nextRecordId,
                                std::uint16_t& workingCopyCounter, year_month_day today,
                                const ExchangeProgress& progress) {
    // today is captured by value, so every row of one import fills a missing date with the same
    // day.
    return importCsvRows<GlossaryTable, GlossaryEntry>(
        fs, kGlossaryKind, text, glossaryCsvFields(), mapping, working, nextRecordId,
        workingCopyCounter,
        [today](std::vector<std::string>& values, GlossaryEntry& entry, std::string* why) {
            return glossaryEntryFromCsv(values, today, entry, why);
        },
        progress);
}

}  // namespace ledgerly
