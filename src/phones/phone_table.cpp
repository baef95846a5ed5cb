/*
 * Maps a PhoneEntry to and from records of the telephone layout over the shared ListTable.
 * assignEntry writes an entry for append, update, appendEach and appendFrom. readEntry reads one
 * back for read, readAll, findById and appendFrom. The list order given to a fill comes from the
 * option string through phoneSortExpression, phoneListAscending and phoneListLine.
 */
#include "phones/phone_table.h"

#include "phones/phone_list_line.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace {

// The layout of a telephone table, in the order the fields are created.
constexpr TableField kFields[] = {
    {"LNAME", 'C', 30},     {"FNAME", 'C', 30},   {"COMPANY", 'C', 30}, {"ADDRESS", 'C', 500},
    {"ADDRESSB", 'C', 500}, {"WORK", 'C', 20},    {"FAX", 'C', 20},     {"HOME", 'C', 20},
    {"RECID", 'N', 12},     {"NUMPHONE", 'N', 5}, {"NOTES", 'C', 2000},
};
// These positions must match kFields entry by entry, because records are addressed by them; a new
// field goes in both at the same place.
enum FieldIndex {
    LNAME,
    FNAME,
    COMPANY,
    ADDRESS,
    ADDRESSB,
    WORK,
    FAX,
    HOME,
    RECID,
    NUMPHONE,
    NOTES
};
constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}};
constexpr TableLayout kLayout{kFields, kTags, "telephone directory table"};

// Steps 2 to 4 of an append, also used by an update: names, the nine texts and the count.
void assignEntry(ListRecord& r, PhoneEntry& entry) {
    entry.capitalizeNames();
    r.assign(LNAME, entry.lastName);
    r.assign(FNAME, entry.firstName);
    r.assign(COMPANY, entry.company);
    r.assign(WORK, entry.workPhone);
    r.assign(FAX, entry.fax);
    r.assign(HOME, entry.homePhone);
    r.assign(ADDRESS, entry.homeAddress);
    r.assign(ADDRESSB, entry.businessAddress);
    r.assign(NOTES, entry.notes);
    entry.numPhone = entry.countPhones();
    // The stored count is what a printout later uses to size each directory entry.
    r.assignInt(NUMPHONE, entry.numPhone);
}

}  // namespace

const TableLayout& PhoneTable::layout() {
    return kLayout;
}

std::string PhoneTable::listLine(const ListRecord& r, const std::string& options) {
    return phoneListLine(r.text(FNAME), r.text(LNAME), r.text(COMPANY), options);
}

ListOrder PhoneTable::listOrder(const std::string& options) {
    return {phoneSortExpression(options),
            phoneListAscending(options),
            [options](const ListRecord& r) { return listLine(r, options); },
            {FNAME, LNAME, COMPANY}};
}

void PhoneTable::readEntry(const ListRecord& r, PhoneEntry& entry) {
    entry.lastName = r.text(LNAME);
    entry.firstName = r.text(FNAME);
    entry.company = r.text(COMPANY);
    entry.homeAddress = r.text(ADDRESS);
    entry.businessAddress = r.text(ADDRESSB);
    entry.workPhone = r.text(WORK);
    entry.fax = r.text(FAX);
    entry.homePhone = r.text(HOME);
    entry.notes = r.text(NOTES);
    entry.recId = r.integer(RECID);
    entry.numPhone = static_cast<std::int16_t>(r.integer(NUMPHONE));
}

PhoneTable::PhoneTable(std::string dataPath, std::string documentName)
    : table_(kLayout, dataPath, indexPathForTable(dataPath, kPhoneKind), std::move(documentName)) {}

PhoneTable::PhoneTable(TableSource& source, std::string documentName)
    : table_(kLayout, source, std::move(documentName)) {}

FileStatus PhoneTable::append(PhoneEntry& entry) {
    return table_.append([&entry](ListRecord& r) {
        assignEntry(r, entry);
        r.assignInt(RECID, entry.recId);
    });
}

FileStatus PhoneTable::update(PhoneEntry& entry, std::int32_t recNo) {
    return table_.update(recNo, [&entry](ListRecord& r) { assignEntry(r, entry); });
}

FileStatus PhoneTable::read(PhoneEntry& entry, std::int32_t recNo) {
    return table_.read(recNo, [&entry](const ListRecord& r) { readEntry(r, entry); });
}

FileStatus PhoneTable::readAll(const std::vector<std::int32_t>& recNos,
                               std::vector<PhoneEntry>& entries) {
    // Presized so the readEach callback can fill entries by position i; cleared on failure so a
    // partial list is never returned.
    entries.assign(recNos.size(), PhoneEntry{});
    const FileStatus status = table_.readEach(
        recNos, [&entries](std::size_t i, const ListRecord& r) { readEntry(r, entries[i]); });
    if (!status.ok()) {
        entries.clear();
    }
    return status;
}

std::int32_t PhoneTable::findById(PhoneEntry& entry, std::int32_t recId, FileStatus* status) {
    return table_.findById(
        recId, [&entry](const ListRecord& r) { readEntry(r, entry); }, status);
}

FileStatus PhoneTable::fillList(const LineSink& sink, const std::string& query,
                                const std::string& options, const Progress& progress,
                                std::vector<std::int32_t>* recNos) {
    // The line builder captures options by reference, which holds only while table_.fillList runs
    // inside this call; listOrder copies options because its result outlives the call.
    const ListOrder order{phoneSortExpression(options),
                          phoneListAscending(options),
                          [&options](const ListRecord& r) { return listLine(r, options); },
                          {FNAME, LNAME, COMPANY}};
    return table_.fillList(order, sink, query, progress, recNos);
}

FileStatus PhoneTable::appendEach(const std::function<bool(PhoneEntry&)>& next) {
    // One entry is reused for every record, so next must set each field it wants written, or
    // earlier values carry over.
    PhoneEntry entry;
    return table_.appendEach([&](ListRecord& r) {
        if (!next(entry)) {
            return false;
        }
        assignEntry(r, entry);
        r.assignInt(RECID, entry.recId);
        return true;
    });
}

FileStatus PhoneTable::appendFrom(const std::string& sourcePath, const EachSourceEntry& each) {
    PhoneTable source(sourcePath);
    FileStatus st;
    // The source's count is read first so each callback gets a total; a failing source stops
    // before anything is appended.
    const long total = source.count(&st);
    if (!st.ok()) {
        return st;
    }
    PhoneEntry entry;
    return table_.appendFrom(source.table_, [&](const ListRecord& from, ListRecord& to) {
        // Skipping RECID 0 matches fillList, which never lists such records.
        if (from.recId() == 0) {
            return ListTable::CopyStep::Skip;  // never listed
        }
        readEntry(from, entry);
        // each may change the entry before it is written; done is the source record's number.
        each(entry, from.recordNumber(), total);
        assignEntry(to, entry);
        to.assignInt(RECID, entry.recId);
        return ListTable::CopyStep::Take;
    });
}

}  // namespace ledgerly
