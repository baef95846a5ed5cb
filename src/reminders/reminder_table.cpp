/*
 * Binds the reminder kind to the shared ListTable. It supplies a fixed layout of five fields and
 * two index tags, period queries over RDATE's text, and conversions between a table row and a
 * ReminderRecord. Each record operation wraps one ListTable call and passes a callback that reads
 * or writes the row through readRecord or writeRecord. Those in turn use the RDATE and ADATE texts
 * of reminder_time.
 */
#include "reminders/reminder_table.h"

#include <cstdio>

#include "store/list_kind.h"

namespace ledgerly {

namespace {

// The fields are listed in the order of the Field enum that addresses them. REMINDER's width
// matches ReminderRecord::kMaxText, and RDATE has room for its 16-character text.
constexpr TableField kFields[] = {
    {"REMINDER", 'C', 400}, {"RDATE", 'C', 20}, {"ADATE", 'C', 20},
    {"CATEGORY", 'N', 7},   {"RECID", 'N', 12},
};
constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}, {"DATE_TAG", "RDATE"}};
constexpr TableLayout kLayout{kFields, kTags, "reminder table"};

// The first eight characters of RDATE. Example: 5 March 2024 gives "20240305".
std::string dayText(const CalendarDate& day) {
    return formatDateTime("%Y%m%d", DateTime{day, 0});
}

}  // namespace

const TableLayout& ReminderTable::layout() {
    return kLayout;
}

std::string ReminderTable::dayQuery(const CalendarDate& day) {
    // Example: "SUBSTR(RDATE, 1, 8) = '20240305'" selects every reminder starting on that day,
    // whatever its time.
    return "SUBSTR(RDATE, 1, 8) = '" + dayText(day) + "'";
}

std::string ReminderTable::spanQuery(const CalendarDate& first, const CalendarDate& last) {
    // Both ends are inclusive. Comparing the texts works because fixed-width, zero-padded digits
    // sort in date order.
    return "SUBSTR(RDATE, 1, 8) >= '" + dayText(first) + "'" + " .AND. SUBSTR(RDATE, 1, 8) <= '" +
           dayText(last) + "'";
}

std::string ReminderTable::monthQuery(int year, int month) {
    char buf[32];
    // Year and month are zero-padded to match RDATE's first six characters, e.g. 2024 and 3 give
    // "202403". Neither value is range-checked.
    std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
    return std::string("SUBSTR(RDATE, 1, 6) = '") + buf + "'";
}

std::string ReminderTable::yearQuery(int year) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", year);
    return std::string("SUBSTR(RDATE, 1, 4) = '") + buf + "'";
}

// The index file's path is derived from the data path for the reminder list kind.
ReminderTable::ReminderTable(std::string dataPath, std::string documentName)
    : table_(kLayout, dataPath, indexPathForTable(dataPath, kReminderKind),
             std::move(documentName)) {}

ReminderTable::ReminderTable(TableSource& source, std::string documentName)
    : table_(kLayout, source, std::move(documentName)) {}

void ReminderTable::readRecord(const ListRecord& row, ReminderRecord& record) {
    record.text = row.text(REMINDER);
    const auto rdate = parseRDate(row.text(RDATE));
    // When RDATE cannot be read, start is left default-constructed and endMinutes 0. Callers tell
    // this case apart through dateReadable.
    record.dateReadable = rdate.has_value();
    record.start = rdate ? rdate->start : DateTime{};
    record.endMinutes = rdate ? rdate->endMinutes : 0;
    record.alarm = parseADate(row.text(ADATE));
    // CATEGORY is narrowed to 16 bits, its position in kReminderCategories.
    record.category = static_cast<std::int16_t>(row.integer(CATEGORY));
    record.recId = row.integer(RECID);
}

// RECID is not written here, so update leaves a record's identifier as it was. append sets RECID
// itself after this call.
void ReminderTable::writeRecord(ListRecord& row, const ReminderRecord& record) {
    row.assign(REMINDER, record.text);
    row.assign(RDATE, formatRDate(record.start, record.endMinutes));
    row.assign(ADATE, formatADate(record.alarm));
    row.assignInt(CATEGORY, record.category);
}

FileStatus ReminderTable::append(const ReminderRecord& record) {
    return table_.append([&record](ListRecord& row) {
        writeRecord(row, record);
        row.assignInt(RECID, record.recId);
    });
}

FileStatus ReminderTable::update(const ReminderRecord& record, std::int32_t recNo) {
    // Record number 0 is findById's "not found", so it reports success and changes nothing.
    if (recNo == 0) {
        return FileStatus::success();
    }
    return table_.update(recNo, [&record](ListRecord& row) { writeRecord(row, record); });
}

FileStatus ReminderTable::remove(std::int32_t recNo) {
    if (recNo == 0) {
        return FileStatus::success();
    }
    return table_.remove(recNo);
}

FileStatus ReminderTable::read(ReminderRecord& record, std::int32_t recNo) {
    return table_.read(recNo, [&record](const ListRecord& row) { readRecord(row, record); });
}

std::int32_t ReminderTable::findById(ReminderRecord& record, std::int32_t recId,
                                     FileStatus* status) {
    return table_.findById(
        recId, [&record](const ListRecord& row) { readRecord(row, record); }, status);
}

FileStatus ReminderTable::enumerate(const std::string& query, const Visit& visit,
                                    const ListTable::Progress& progress) {
    // The scan runs in RDATE order.
    return table_.scan(query, "RDATE", visit, progress);
}

}  // namespace ledgerly
