/*
 * Maps glossary entries onto records of a five-field dBASE table indexed by RECID, handing every
 * file operation to the shared ListTable and supplying only the per-record callbacks. Writes go
 * through assignEntry, which capitalizes names in the caller's own entry before storing them, and
 * reads go through readEntry. RECID is written only on the append paths, so update keeps the
 * stored one. mergeFrom opens another glossary table and copies its records in, renumbering RECIDs
 * from a counter the caller holds.
 */
#include "glossary/glossary_table.h"

#include <algorithm>
#include <limits>

#include "glossary/glossary_list_line.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace {

// The layout of a glossary table, in the order the fields are created.
constexpr TableField kFields[] = {
    {"TITLE", 'C', GlossaryTable::kTitleBytes},
    {"SUBJECT", 'C', GlossaryTable::kSubjectBytes},
    {"THEDATE", 'D', 8},
    {"GLOSSARY", 'C', GlossaryTable::kGlossaryBytes},
    {"RECID", 'N', 12},
};
// Field numbers in kFields order; record accessors take these as positions, so the enum must
// follow the array.
enum FieldIndex { TITLE, SUBJECT, THEDATE, GLOSSARY, RECID };
constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}};
constexpr TableLayout kLayout{kFields, kTags, "glossary table"};

// Everything of an entry but its RECID.
void assignEntry(ListRecord& r, GlossaryEntry& entry) {
    entry.capitalizeNames();
    r.assign(TITLE, entry.title);
    r.assign(SUBJECT, entry.subject);
    r.assign(GLOSSARY, entry.glossary);
    // The date is stored as its digit text, the form glossaryDateFromDigits reads back in
    // readEntry and listLine.
    r.assign(THEDATE, glossaryDateDigits(entry.date));
}

}  // namespace

const TableLayout& GlossaryTable::layout() {
    return kLayout;
}

std::string GlossaryTable::listLine(const ListRecord& r, const std::string& options) {
    return formatGlossaryListItem(r.text(TITLE), r.text(SUBJECT),
                                  glossaryListDate(glossaryDateFromDigits(r.text(THEDATE))),
                                  options);
}

ListOrder GlossaryTable::listOrder(const std::string& options) {
    // The lambda captures options by value, so the returned order stays usable after the caller's
    // string is gone.
    return {glossarySortExpression(options), glossaryListAscending(options),
            [options](const ListRecord& r) { return listLine(r, options); }};
}

void GlossaryTable::readEntry(const ListRecord& r, GlossaryEntry& entry) {
    entry.title = r.text(TITLE);
    entry.subject = r.text(SUBJECT);
    entry.date = glossaryDateFromDigits(r.text(THEDATE));
    entry.glossary = r.text(GLOSSARY);
    entry.recId = r.integer(RECID);
}

GlossaryTable::GlossaryTable(std::string dataPath, std::string documentName)
    : table_(kLayout, dataPath, indexPathForTable(dataPath, kGlossaryKind),
             std::move(documentName)) {}

GlossaryTable::GlossaryTable(TableSource& source, std::string documentName)
    : table_(kLayout, source, std::move(documentName)) {}

FileStatus GlossaryTable::append(GlossaryEntry& entry) {
    return table_.append([&entry](ListRecord& r) {
        assignEntry(r, entry);
        r.assignInt(RECID, entry.recId);
    });
}

FileStatus GlossaryTable::update(GlossaryEntry& entry, std::int32_t recNo) {
    return table_.update(recNo, [&entry](ListRecord& r) { assignEntry(r, entry); });
}

FileStatus GlossaryTable::appendEach(const std::function<bool(GlossaryEntry&)>& next) {
    // One entry object is reused for every call of next, so next sees the previous entry's values
    // unless it sets every field.
    GlossaryEntry entry;
    return table_.appendEach([&](ListRecord& r) {
        if (!next(entry)) {
            return false;
        }
        assignEntry(r, entry);
        r.assignInt(RECID, entry.recId);
        return true;
    });
}

FileStatus GlossaryTable::read(GlossaryEntry& entry, std::int32_t recNo) {
    return table_.read(recNo, [&entry](const ListRecord& r) { readEntry(r, entry); });
}

FileStatus GlossaryTable::readAll(const std::vector<std::int32_t>& recNos,
                                  std::vector<GlossaryEntry>& entries) {
    // Pre-sizing lets readEach fill entries by index; on failure the vector is emptied so partial
    // results are not returned.
    entries.assign(recNos.size(), GlossaryEntry{});
    const FileStatus status = table_.readEach(
        recNos, [&entries](std::size_t i, const ListRecord& r) { readEntry(r, entries[i]); });
    if (!status.ok()) {
        entries.clear();
    }
    return status;
}

std::int32_t GlossaryTable::findById(GlossaryEntry& entry, std::int32_t recId, FileStatus* status) {
    return table_.findById(
        recId, [&entry](const ListRecord& r) { readEntry(r, entry); }, status);
}

FileStatus GlossaryTable::fillList(const LineSink& sink, const std::string& query,
                                   const std::string& options, const Progress& progress,
                                   std::vector<std::int32_t>* recNos) {
    return table_.fillList(listOrder(options), sink, query, progress, recNos);
}

FileStatus GlossaryTable::mergeFrom(std::int32_t& nextRecId, const std::string& sourcePath,
                                    const Progress& progress) {
    // The one-argument constructor derives the index path from sourcePath; count is its first
    // access, and a failure there returns before anything is appended.
    GlossaryTable source(sourcePath);
    FileStatus status;
    const std::int32_t total = source.count(&status);
    if (!status.ok()) {
        return status;
    }
    if (progress) {
        progress(0, total);
    }
    // Record order, every record: a source's RECID 0 entries are taken as well.
    GlossaryEntry entry;
    bool usedUp = false;
    status = table_.appendFrom(source.table_, [&](const ListRecord& from, ListRecord& to) {
        // Stops before the largest int32 is handed out, so nextRecId cannot overflow. For example,
        // at 2147483646 one more record is taken, and the next record stops the copy.
        if (nextRecId == std::numeric_limits<std::int32_t>::max()) {
            usedUp = true;
            return ListTable::CopyStep::Stop;
        }
        readEntry(from, entry);
        entry.recId = nextRecId++;
        assignEntry(to, entry);
        to.assignInt(RECID, entry.recId);
        if (progress) {
            // Progress reports the source record number against the total counted before copying.
            progress(from.recordNumber(), total);
        }
        return ListTable::CopyStep::Take;
    });
    // Running out of identifiers is reported only when the copy itself succeeded; records taken
    // before the stop stay appended.
    if (status.ok() && usedUp) {
        return FileStatus::error(FileStatus::Code::IoError,
                                 "The glossary has used up its record identifiers; the "
                                 "entries after the last merged one were not added.");
    }
    return status;
}

}  // namespace ledgerly
