/*
 * The glossary side of the generic exchange code. It holds the field list, the writing of one
 * entry in text or database layout, and the mapping of an import record to an entry. Thin wrappers
 * hand these callbacks to buildListExport, importListRecords and mergeListDocument. The Position
 * enum indexes both the selection string and a record's values, so it must stay in the order of
 * glossaryExchangeFields. importedGlossaryHeader writes the leading and header items a new
 * document gets, in the order CGlossaryDoc reads them.
 */
#include "glossary/glossary_exchange.h"

#include <algorithm>

#include "glossary/glossary_doc.h"
#include "platform/calendar_dates.h"
#include "store/archive_writer.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace {

// Positions in glossaryExchangeFields, used to index both the selection string and an import
// record's values.
enum Position { Title, Subject, Date, Text };

using namespace std::chrono;

}  // namespace

const ExchangeFieldList& glossaryExchangeFields() {
    // The ids match the label dialog's field ids. The last number is 3 only for Date, matching the
    // three values glossaryEntryFromImport expects for it.
    static const ExchangeFieldList fields = {
        {"Title", "Title (1)", 1036, 1},
        {"Subject", "Subject (2)", 1087, 1},
        {"Date", "Date (3)", 1016, 3},
        {"Glossary", "Glossary  (4)", 1008, 1},
    };
    return fields;
}

void appendGlossaryExport(std::string& out, const GlossaryEntry& e, std::string_view selection,
                          bool asText) {
    // A position past the end of selection, or any character there but '1', leaves that field out;
    // an empty selection exports no fields.
    auto selected = [&selection](std::size_t p) {
        return p < selection.size() && selection[p] == '1';
    };
    // The date's texts; the views below point into them.
    std::string date[3];
    std::vector<std::string_view> values;
    // Six is the most views one entry adds: title, subject, three date parts and the text.
    values.reserve(6);
    if (selected(Title)) {
        values.emplace_back(e.title);
    }
    if (selected(Subject)) {
        values.emplace_back(e.subject);
    }
    if (selected(Date)) {
        if (asText) {
            date[0] = glossaryLongDate(e.date);
            values.emplace_back(date[0]);
        } else {
            // No zero padding: 5 January 1993 gives "1", "5" and "1993".
            date[0] = std::to_string(static_cast<unsigned>(e.date.month()));
            date[1] = std::to_string(static_cast<unsigned>(e.date.day()));
            date[2] = std::to_string(static_cast<int>(e.date.year()));
            values.insert(values.end(), {date[0], date[1], date[2]});
        }
    }
    if (selected(Text)) {
        values.emplace_back(e.glossary);
    }
    if (asText) {
        appendTextBlock(out, values);
    } else {
        appendDatabaseLine(out, values);
    }
}

long importNumber(std::string_view text) {
    constexpr long kLimit = 1'000'000;
    std::size_t i = 0;
    // Skips spaces and the characters tab through carriage return.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at each digit keeps value from overflowing on a long run of digits, so
        // "99999999" gives 1,000,000.
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    // "-12x" gives -12; "abc" and "" give 0.
    return negative ? -value : value;
}

std::optional<year_month_day> importedDate(long monthValue, long dayValue, long yearValue) {
    // importNumber holds every value within ±1,000,000, so each fits an int.
    return makeCalendarDate(static_cast<int>(yearValue), static_cast<int>(monthValue),
                            static_cast<int>(dayValue));
}

GlossaryEntry glossaryEntryFromImport(ImportRecord& record, year_month_day today) {
    GlossaryEntry e;
    e.date = today;
    // A missing field, or one with no values, gives an empty string; only a field's first value is
    // used.
    auto first = [&record](std::size_t p) -> std::string {
        return p < record.values.size() && !record.values[p].empty() ? record.values[p][0]
                                                                     : std::string();
    };
    e.title = first(Title);
    e.subject = first(Subject);
    e.glossary = first(Text);
    // A date is read only when the record holds exactly three values for it; otherwise the entry
    // keeps today.
    if (Date < record.values.size() && record.values[Date].size() == 3) {
        const auto& v = record.values[Date];
        auto blank = [](const std::string& value) {
            return value.find_first_not_of(" \t") == std::string::npos;
        };
        // If all three parts are blank, the entry keeps today and the record is not marked. A
        // partly blank date is parsed: a blank part reads as 0, which makes no valid date, so the
        // record is marked bad.
        if (!(blank(v[0]) && blank(v[1]) && blank(v[2]))) {
            // The arguments are month, day and year, the order the database layout writes them.
            const auto date =
                importedDate(importNumber(v[0]), importNumber(v[1]), importNumber(v[2]));
            if (date) {
                e.date = *date;
            } else {
                // The entry keeps today's date; marking the record lets the summary count it.
                record.bad = true;
            }
        }
    }
    return e;
}

FileStatus buildGlossaryExport(GlossaryTable& table, const std::vector<std::int32_t>& recIds,
                               const std::vector<std::int32_t>& recNos, std::string_view selection,
                               bool asText, std::string& out, const ExchangeProgress& progress) {
    return buildListExport<GlossaryTable, GlossaryEntry>(
        table, recIds, recNos,
        [&](const GlossaryEntry& entry) { appendGlossaryExport(out, entry, selection, asText); },
        progress);
}

FileStatus importGlossaryText(std::string_view dosText, const std::string& selection,
                              char fieldDelimiter, char recordDelimiter, GlossaryTable& table,
                              year_month_day today, ImportCounts& counts,
                              const ExchangeProgress& progress) {
    ImportParser parser(dosText, glossaryExchangeFields(), selection, fieldDelimiter,
                        recordDelimiter);
    return importListRecords<GlossaryTable, GlossaryEntry>(
        parser, table,
        [today](ImportRecord& record) { return glossaryEntryFromImport(record, today); }, counts,
        progress);
}

std::string importedGlossaryHeader(const std::string& version, std::int32_t nextRecordId,
                                   std::uint32_t creationTime, int printerDpiY) {
    // The same items a new document gets for this printer, fonts included.
    const GlossaryDocHeader header = CGlossaryDoc::defaultHeader(printerDpiY);
    ArchiveWriter out;
    CListDoc::writeLeadingItems(out, version, nextRecordId, creationTime,
                                CGlossaryDoc::kDefaultOptions);
    CGlossaryDoc::writeHeaderItems(out, header);
    return out.bytes();
}

MergeResult mergeGlossaryDocument(FileSystem& fs, const std::string& documentPath,
                                  const TablePair& working, std::int32_t nextRecordId,
                                  std::uint16_t& workingCopyCounter, const MergeSteps& steps) {
    auto append = [](const std::string& source, const std::string& target, std::int32_t& next,
                     const ExchangeProgress& progress) {
        // The target table is opened anew on each call, and next is passed by reference into
        // mergeFrom.
        GlossaryTable table(target);
        return table.mergeFrom(next, source, progress);
    };
    return mergeListDocument(fs, kGlossaryKind, GlossaryTable::layout(), documentPath, working,
                             nextRecordId, workingCopyCounter, append, steps);
}

}  // namespace ledgerly
