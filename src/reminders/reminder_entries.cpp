/*
 * Carries out record changes on the reminder table and keeps the document's state in step: the
 * next record identifier, the alarm list and the modified flag. Each method changes the table
 * first. It touches the document only when the table reports success, except alarmWentOff, which
 * drops the alarm entry before touching the table.
 */
#include "reminders/reminder_entries.h"

#include <algorithm>

namespace ledgerly {

FileStatus ReminderEntries::idsUsedUp() const {
    return FileStatus::error(FileStatus::Code::TooLarge, doc_.recordIdsUsedUpMessage());
}

void ReminderEntries::dropAlarmEntries(std::int32_t recId) {
    std::erase(doc_.header().alarmList, recId);
}

FileStatus ReminderEntries::add(ReminderRecord& record) {
    // The check comes before anything is written, so a document with no identifiers left leaves
    // the table unchanged.
    if (!doc_.canTakeRecordId()) {
        return idsUsedUp();
    }
    // The identifier is only peeked here and is consumed by takeNextRecordId after a successful
    // append. A failed append therefore uses up no identifier, though record.recId already holds
    // the peeked value.
    record.recId = doc_.nextRecordId();
    const FileStatus status = table_.append(record);
    if (!status.ok()) {
        return status;
    }
    doc_.takeNextRecordId();
    if (record.alarm) {
        doc_.header().alarmList.push_back(record.recId);
    }
    doc_.setModified(true);
    return status;
}

FileStatus ReminderEntries::addRepeats(const ReminderRecord& first, RepeatKind kind,
                                       const DateTime& until, std::size_t* added) {
    const std::vector<CalendarDate> dates = repeatDates(first.start, kind, until);
    std::size_t next = 0;
    bool usedUp = false;
    // appendEach keeps asking for rows until the callback returns false. It stops when the dates
    // run out or when the identifiers do. Each row takes its own identifier in turn.
    const FileStatus status = table_.table().appendEach([&](ListRecord& row) {
        if (next == dates.size()) {
            return false;
        }
        if (!doc_.canTakeRecordId()) {
            usedUp = true;
            return false;
        }
        ReminderRecord copy = first;
        copy.start.date = dates[next++];
        copy.recId = doc_.takeNextRecordId();
        ReminderTable::writeRecord(row, copy);
        row.assignInt(ReminderTable::RECID, copy.recId);
        return true;
    });
    // next counts the dates handed out, so after an identifier shortage it tells how many copies
    // were written before the stop.
    if (added != nullptr) {
        *added = next;
    }
    if (next > 0) {
        doc_.setModified(true);
    }
    // An identifier shortage is reported only when the table itself succeeded. A table error takes
    // precedence.
    if (status.ok() && usedUp) {
        return idsUsedUp();
    }
    return status;
}

FileStatus ReminderEntries::edit(const ReminderRecord& record) {
    ReminderRecord stored;
    FileStatus status;
    const std::int32_t recNo = table_.findById(stored, record.recId, &status);
    // findById returns 0 when no record matches. An ok status then means the record is simply
    // missing (NotFound), and any other status is the read error.
    if (recNo == 0) {
        return status.ok() ? FileStatus::error(FileStatus::Code::NotFound, {}) : status;
    }
    status = table_.update(record, recNo);
    if (!status.ok()) {
        return status;
    }
    if (record.alarm) {
        // Dropping before appending leaves exactly one entry for the identifier, at the end of the
        // list. Without an alarm, the list is left untouched.
        dropAlarmEntries(record.recId);
        doc_.header().alarmList.push_back(record.recId);
    }
    doc_.setModified(true);
    return status;
}

FileStatus ReminderEntries::remove(std::int32_t recId) {
    ReminderRecord stored;
    FileStatus status;
    const std::int32_t recNo = table_.findById(stored, recId, &status);
    if (recNo == 0) {
        return status.ok() ? FileStatus::error(FileStatus::Code::NotFound, {}) : status;
    }
    status = table_.remove(recNo);
    if (!status.ok()) {
        return status;
    }
    // The document is told about the removal only after the table succeeded.
    doc_.recordsRemoved();
    if (stored.alarm) {
        dropAlarmEntries(recId);
    }
    doc_.setModified(true);
    return status;
}

FileStatus ReminderEntries::alarmWentOff(std::int32_t recId) {
    // The entry goes first: whatever happens to the table, the alarm never rings twice.
    dropAlarmEntries(recId);
    ReminderRecord stored;
    FileStatus status;
    const std::int32_t recNo = table_.findById(stored, recId, &status);
    if (recNo == 0) {
        // A missing record returns the search status, which is ok when the record is simply gone.
        // The alarm entry is already removed either way.
        return status;
    }
    stored.alarm.reset();
    return table_.update(stored, recNo);
}

}  // namespace ledgerly
