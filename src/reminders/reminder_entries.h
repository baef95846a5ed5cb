#pragma once
// What adding, editing, deleting and an alarm going off do to the reminder table and the
// document, without a window: record identifiers, the alarm list and the repeat occurrences.
// The view runs these and then refreshes what it shows.
#include <cstdint>

#include "reminders/reminder_doc.h"
#include "reminders/reminder_repeat.h"
#include "reminders/reminder_table.h"

namespace ledgerly {

class ReminderEntries {
public:
    ReminderEntries(CReminderDoc& doc, ReminderTable& table) : doc_(doc), table_(table) {}

    // Appends record with the document's next identifier (record.recId is set); a reminder with
    // an alarm enters the alarm list. Marks the document modified.
    FileStatus add(ReminderRecord& record);

    // Appends a copy of first for every occurrence of the repeat, each with the next identifier,
    // its start on the occurrence's date, the same times, alarm and category. The copies never
    // enter the alarm list. added counts the records written.
    FileStatus addRepeats(const ReminderRecord& first, RepeatKind kind, const DateTime& until,
                          std::size_t* added = nullptr);

    // Rewrites the record with record.recId (text, dates, category; the identifier stays). With
    // an alarm, the identifier's entries leave the alarm list and one is appended. Marks the
    // document modified. An identifier that names no record changes nothing (NotFound).
    FileStatus edit(const ReminderRecord& record);

    // Deletes the record with recId; when it had an alarm every entry of recId leaves the alarm
    // list. Marks the document modified.
    FileStatus remove(std::int32_t recId);

    // The alarm of recId went off: the record keeps no alarm and its entries leave the alarm
    // list. The document is not marked modified.
    FileStatus alarmWentOff(std::int32_t recId);

private:
    FileStatus idsUsedUp() const;
    void dropAlarmEntries(std::int32_t recId);

    CReminderDoc& doc_;
    ReminderTable& table_;
};

}  // namespace ledgerly
