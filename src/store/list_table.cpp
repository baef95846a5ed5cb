/*
 * Wraps an engine table and its index in whole operations: open, append, update, read, delete,
 * pack, find by RECID, count and sorted scans. Each operation opens the table, does its work and
 * closes it in one call. openTable resolves the paths, through a TableSource when one is given. It
 * creates a missing table and index from the layout, checks an existing table's fields against the
 * layout, and rebuilds a missing index. The program-wide reindexOnOpen switch forces a reindex of
 * an existing index. fromEngine rewords engine errors in terms of the document the user named
 * rather than the working files.
 */
#include "store/list_table.h"

#include <algorithm>
#include <memory>

#include <cerrno>

#include "engine/engine.h"
#include "engine/env.h"

namespace ledgerly {

namespace {
// The fewest records readEach reads in one pass over the file rather than one by one.
constexpr std::size_t kBlockReadMinimum = 1024;
}  // namespace

using engine::Field;
using engine::Relation;
using engine::Status;
using engine::Table;

// An open table with the handles of the layout's fields; closed when it goes away.
struct ListTable::Open {
    std::unique_ptr<Table> table;
    // Engine field handles in layout order, so a layout position maps straight to its engine
    // field.
    std::vector<int> fields;

    // Layout position of the RECID field, or -1 when the layout has none.
    int recIdField = -1;

    ListRecord record() { return ListRecord(*table, fields, recIdField); }
};

// Field numbers are layout positions; fields_ turns each one into the engine handle.
std::string ListRecord::text(int field) const {
    return table_.text(Field(fields_[static_cast<std::size_t>(field)]));
}

std::int32_t ListRecord::integer(int field) const {
    return table_.integer(Field(fields_[static_cast<std::size_t>(field)]));
}

void ListRecord::assign(int field, const std::string& text) {
    table_.assign(Field(fields_[static_cast<std::size_t>(field)]), text);
}

void ListRecord::assignInt(int field, std::int32_t value) {
    table_.assignInt(Field(fields_[static_cast<std::size_t>(field)]), value);
}

std::int32_t ListRecord::recordNumber() const {
    return table_.recordNumber();
}

// One switch for the whole program, read by openTable each time an existing index is opened.
bool& ListTable::reindexOnOpen() {
    static bool on = false;
    return on;
}

ListTable::ListTable(const TableLayout& layout, std::string dataPath, std::string indexPath,
                     std::string documentName)
    : layout_(&layout),
      dataPath_(std::move(dataPath)),
      indexPath_(std::move(indexPath)),
      documentName_(documentName.empty() ? dataPath_ : std::move(documentName)),
      env_(engine::Env::standard()) {
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        // If several fields are named RECID, the last one is kept.
        if (std::string(layout.fields[i].name) == "RECID") {
            recIdField_ = static_cast<int>(i);
        }
    }
}

ListTable::ListTable(const TableLayout& layout, TableSource& source, std::string documentName)
    : ListTable(layout, std::string(), std::string(), std::move(documentName)) {
    // With a source, the paths stay empty until openTable asks the source for them.
    source_ = &source;
}

FileStatus ListTable::failure(const std::string& what) const {
    // Example: document "Calls.PHN" with data path "/w/DTP1.DTP" gives "The table of Calls.PHN has
    // no field NAME.".
    const std::string table = documentName_.empty() || documentName_ == dataPath_
                                  ? "The table " + dataPath_
                                  : "The table of " + documentName_;
    return FileStatus::error(FileStatus::Code::Corrupt, table + " " + what);
}

FileStatus ListTable::fromEngine(const std::string& what, const Status& st) const {
    if (st) {
        return FileStatus::success();
    }
    // The engine names the table or index it worked on, often a working copy; the user knows
    // the document, and is told what is wrong with its table in those words.
    const std::string& document = documentName_.empty() ? dataPath_ : documentName_;
    std::string message = st.message();
    // The message is taken to be about the index when the index path appears anywhere in it.
    const bool aboutIndex = !indexPath_.empty() && message.find(indexPath_) != std::string::npos;
    const std::string file = aboutIndex ? "its index" : "its table";
    for (const std::string& path : {indexPath_, dataPath_}) {
        if (path.empty()) {
            continue;
        }
        // "<path>: detail" loses the path, other mentions become "its table" or "its index".
        for (const std::string& prefix : {path + ": ", path}) {
            for (std::size_t at = message.find(prefix); at != std::string::npos;
                 at = message.find(prefix, at)) {
                message.replace(at, prefix.size(),
                                prefix.size() > path.size()
                                    ? std::string()
                                    : (path == indexPath_ ? "its index" : "its table"));
            }
        }
    }
    // The files count as a working copy only when a separate document is named and the table lies
    // in another folder. Only then is a full disk reported as the working folder being full.
    const bool working = documentName_ != dataPath_ && !documentName_.empty() &&
                         dirOf(dataPath_) != dirOf(documentName_);
    // The unedited engine message is searched for the system texts for no space and quota
    // exceeded.
    const bool noSpace = st.message().find(engine::errorText(ENOSPC)) != std::string::npos ||
                         st.message().find(engine::errorText(EDQUOT)) != std::string::npos;
    std::string reason;
    if (noSpace && working) {
        reason = "the working folder " + dirOf(dataPath_) + " is full";
    } else if (st.code() == Status::Code::Corrupt) {
        reason = file + " is damaged (" + message + ")";
    } else if (message.size() >= 8 && message.compare(message.size() - 8, 8, " is full") == 0) {
        reason = file + " is full";
    } else {
        reason = message;
    }
    // Example: "Calls.PHN could not be used: its index is damaged (bad key).".
    return FileStatus::error(FileStatus::Code::IoError,
                             document + " " + what + ": " + reason + ".");
}

FileStatus ListTable::closeTable(Open& t) const {
    const Status st = t.table->close();
    return fromEngine("could not be used", st);
}

FileStatus ListTable::openTable(Open& out, bool write) {
    Status status;
    // Cleared on every open, so it describes only the latest one.
    indexRebuilt_ = false;
    if (source_ != nullptr) {
        TablePair pair;
        // A write asks the source for a pair it may change, and a read for one it may only read.
        // The resolved paths replace the stored ones, which later messages then use.
        FileStatus resolved =
            write ? source_->writablePair(&pair, &env_) : source_->readPair(&pair, &env_);
        if (!resolved.ok()) {
            return resolved;
        }
        dataPath_ = std::move(pair.table);
        indexPath_ = std::move(pair.index);
    }
    const std::vector<engine::TagSpec> tags = [this] {
        std::vector<engine::TagSpec> specs;
        for (const TableTag& tag : layout_->tags) {
            specs.push_back({tag.name, tag.expression});
        }
        return specs;
    }();
    out.table = Table::open(dataPath_, &status, env_);
    if (!out.table) {
        // Only a missing table is created; any other failure to open is reported as it is.
        if (status.code() != Status::Code::NotFound) {
            return fromEngine("cannot be opened", status);
        }
        std::vector<engine::FieldSpec> specs;
        for (const TableField& f : layout_->fields) {
            specs.push_back({f.name, f.type, f.length, 0});
        }
        out.table = Table::create(dataPath_, specs, &status, env_);
        if (!out.table) {
            return fromEngine("cannot be created", status);
        }
        // A new table always gets a new index built from the layout's tags; the status is checked
        // below, together with the other branch.
        status = out.table->createIndex(indexPath_, tags);
    } else {
        // A table of another layout is refused before anything is written to it.
        for (const TableField& f : layout_->fields) {
            const Field field = out.table->field(f.name);
            if (!field) {
                return failure(std::string("has no field ") + f.name + ".");
            }
            if (out.table->fieldInfo(field).type != f.type) {
                return failure(std::string("has a field ") + f.name + " of another type.");
            }
        }
        // A missing or unopenable index is created again and the rebuild is recorded. Otherwise
        // the switch may force a reindex of the existing index.
        if (!out.table->openIndex(indexPath_)) {
            status = out.table->createIndex(indexPath_, tags);
            indexRebuilt_ = true;
        } else if (reindexOnOpen()) {
            status = out.table->reindex();
        }
    }
    if (!status) {
        return fromEngine("could not be used", status);
    }
    out.fields.clear();
    for (const TableField& f : layout_->fields) {
        // Every layout field has passed the checks or was just created, so each handle here is
        // valid.
        out.fields.push_back(out.table->field(f.name).index());
    }
    out.recIdField = recIdField_;
    return FileStatus::success();
}

FileStatus ListTable::open() {
    Open t;
    FileStatus status = openTable(t);
    // Opening and closing at once creates a missing table or index and applies the reindex switch
    // without reading any record.
    return status.ok() ? closeTable(t) : status;
}

FileStatus ListTable::append(const Write& write) {
    Open t;
    if (FileStatus status = openTable(t, true); !status.ok()) {
        return status;
    }
    t.table->appendStart();
    ListRecord record = t.record();
    // write fills the record between appendStart and append; an append failure skips the close.
    write(record);
    const Status st = t.table->append();
    if (!st) {
        return fromEngine("could not be used", st);
    }
    // The new record's number is kept for the caller.
    lastAppended_ = t.table->recordNumber();
    return closeTable(t);
}

FileStatus ListTable::appendEach(const Next& next) {
    Open t;
    if (FileStatus status = openTable(t, true); !status.ok()) {
        return status;
    }
    // All records go through one open between beginAppends and endAppends. When next returns false
    // the run ends, and the record started for that call is not appended.
    t.table->beginAppends();
    for (;;) {
        t.table->appendStart();
        ListRecord record = t.record();
        if (!next(record)) {
            break;
        }
        const Status st = t.table->append();
        if (!st) {
            return fromEngine("could not be used", st);
        }
    }
    if (const Status st = t.table->endAppends(); !st) {
        return fromEngine("could not be used", st);
    }
    return closeTable(t);
}

FileStatus ListTable::appendFrom(ListTable& source, const CopyRecord& copy) {
    Open from;
    if (FileStatus status = source.openTable(from); !status.ok()) {
        return status;
    }
    Open t;
    if (FileStatus status = openTable(t, /*write=*/true); !status.ok()) {
        return status;
    }
    const ListRecord read = from.record();
    ListRecord write = t.record();
    Status appended;
    t.table->beginAppends();
    // Deleted source records are passed over before copy sees them. copy then decides for each
    // record whether to take it, skip it or stop the whole copy.
    Status st = from.table->forEachCurrent([&] {
        if (from.table->isDeleted()) {
            return true;
        }
        t.table->appendStart();
        switch (copy(read, write)) {
            case CopyStep::Stop:
                return false;
            case CopyStep::Skip:
                return true;
            case CopyStep::Take:
                break;
        }
        appended = t.table->append();
        // A failed append stops the pass and is reported below as the target's error, not the
        // source's.
        return appended.isOk();
    });
    if (!st) {
        return source.fromEngine("could not be used", st);
    }
    // endAppends runs unless an append failed; a Stop from copy still ends the run normally.
    if (appended) {
        appended = t.table->endAppends();
    }
    if (!appended) {
        return fromEngine("could not be used", appended);
    }
    // The source is closed before the target, and a source close failure leaves the target's close
    // undone.
    if (FileStatus status = source.closeTable(from); !status.ok()) {
        return status;
    }
    return closeTable(t);
}

FileStatus ListTable::atRecord(std::int32_t recNo, const std::function<void(Open&)>& step,
                               bool write) {
    Open t;
    if (FileStatus status = openTable(t, write); !status.ok()) {
        return status;
    }
    const Status st = t.table->go(recNo);
    if (!st) {
        return fromEngine("could not be used", st);
    }
    // A deleted record is refused with a NotFound status, and step never runs.
    if (t.table->isDeleted()) {
        closeTable(t);
        return deletedRecord(recNo);
    }
    step(t);
    return closeTable(t);
}

FileStatus ListTable::deletedRecord(std::int32_t recNo) const {
    FileStatus status = failure("has no record " + std::to_string(recNo) + ": it was deleted.");
    // The code is changed to NotFound so callers can tell a deleted record from a damaged table.
    status.code = FileStatus::Code::NotFound;
    return status;
}

FileStatus ListTable::update(std::int32_t recNo, const Write& write) {
    return atRecord(
        recNo,
        [&write](Open& t) {
            ListRecord record = t.record();
            write(record);
        },
        true);
}

FileStatus ListTable::read(std::int32_t recNo, const Read& read) {
    return atRecord(recNo, [&read](Open& t) { read(t.record()); });
}

FileStatus ListTable::readEach(const std::vector<std::int32_t>& recNos,
                               const std::function<void(std::size_t, const ListRecord&)>& read) {
    Open t;
    if (FileStatus status = openTable(t); !status.ok()) {
        return status;
    }
    const ListRecord record = t.record();
    // Many records of the table (an export, a printout of the list): one pass over the file in
    // blocks, each record handed to read at its positions, costs less than a page of the
    // mapping touched for each.
    const std::size_t count = static_cast<std::size_t>(t.table->recordCount());
    // Example: 2000 record numbers in a table of 10000 records pass both tests (2000 ≥ 1024 and
    // 16000 ≥ 10000), so the file is read in one pass. With 500 numbers, records are always read
    // one by one. Because at least 1024 numbers are needed, wanted is never empty below.
    if (recNos.size() >= kBlockReadMinimum && recNos.size() * 8 >= count) {
        std::vector<std::pair<std::int32_t, std::size_t>> wanted;  // record number, position
        wanted.reserve(recNos.size());
        for (std::size_t i = 0; i < recNos.size(); ++i) {
            wanted.emplace_back(recNos[i], i);
        }
        // Sorting by record number lets one forward pass serve every wanted record. Each number
        // carries its position, so read still gets the caller's index, and a number listed twice
        // is handed over at each of its positions.
        std::sort(wanted.begin(), wanted.end());
        std::size_t next = 0;
        std::int32_t deleted = 0;
        Status st;
        // A smallest wanted number below 1 matches no record, so the pass is skipped and the check
        // below reports it as not found.
        if (wanted.front().first >= 1) {
            st = t.table->forEachCurrent([&] {
                const std::int32_t recNo = record.recordNumber();
                // The pass stops at the first wanted record that is deleted, and that record is
                // reported.
                if (next < wanted.size() && wanted[next].first == recNo && t.table->isDeleted()) {
                    deleted = recNo;
                    return false;
                }
                for (; next < wanted.size() && wanted[next].first == recNo; ++next) {
                    read(wanted[next].second, record);
                }
                // The pass ends early once every wanted record has been met.
                return next < wanted.size();
            });
        }
        if (st && deleted != 0) {
            closeTable(t);
            return deletedRecord(deleted);
        }
        // Numbers past the end of the table, or below 1, are left over and reported as not found,
        // e.g. "record 12001 of 10000".
        if (st && next < wanted.size()) {
            st = Status::notFound("record " + std::to_string(wanted[next].first) + " of " +
                                  std::to_string(count));
        }
        if (!st) {
            closeTable(t);
            return fromEngine("could not be used", st);
        }
        return closeTable(t);
    }
    // For fewer records, each one is visited directly. The loop stops at the first that fails or
    // is deleted, after every earlier record has already been passed to read.
    for (std::size_t i = 0; i < recNos.size(); ++i) {
        const Status st = t.table->go(recNos[i]);
        if (!st) {
            closeTable(t);
            return fromEngine("could not be used", st);
        }
        if (t.table->isDeleted()) {
            closeTable(t);
            return deletedRecord(recNos[i]);
        }
        read(i, record);
    }
    return closeTable(t);
}

FileStatus ListTable::remove(std::int32_t recNo) {
    Open t;
    if (FileStatus status = openTable(t, true); !status.ok()) {
        return status;
    }
    Status status = t.table->go(recNo);
    // Deleting a record that is already deleted is reported as NotFound rather than done a second
    // time.
    if (status && t.table->isDeleted()) {
        closeTable(t);
        return deletedRecord(recNo);
    }
    if (status) {
        // One byte, written when the table closes: a crash leaves the record either whole or
        // marked, and the index (which every scan checks against the mark) never out of step.
        status = t.table->deleteRecord();
    }
    if (!status) {
        closeTable(t);
        return fromEngine("could not be used", status);
    }
    return closeTable(t);
}

FileStatus ListTable::pack() {
    Open t;
    if (FileStatus status = openTable(t); !status.ok()) {
        return status;
    }
    if (const Status status = t.table->pack(); !status) {
        closeTable(t);
        return fromEngine("could not be used", status);
    }
    return closeTable(t);
}

// Returns 0 both on failure and when nothing matches. status, when given, tells the two cases
// apart.
std::int32_t ListTable::findById(std::int32_t recId, const Read& read, FileStatus* status) {
    std::int32_t found = 0;
    Open t;
    FileStatus result = openTable(t);
    if (result.ok()) {
        {
            Relation relation(*t.table);
            Status st = relation.lock();
            if (st) {
                st = relation.setQuery("RECID = " + std::to_string(recId));
            }
            if (st) {
                for (bool more = relation.top(); more; more = relation.skip(1)) {
                    found = t.table->recordNumber();  // the last match wins
                }
                st = relation.status();
                relation.unlock();
            }
            // The relation goes out of scope at the end of this block, before the table moves to
            // the found record.
            result = fromEngine("could not be used", st);
        }
        if (result.ok() && found > 0) {
            const Status st = t.table->go(found);
            result = fromEngine("could not be used", st);
            if (result.ok()) {
                read(t.record());
            }
        }
        // A close failure is reported only when nothing failed before it.
        const FileStatus closed = closeTable(t);
        if (result.ok()) {
            result = closed;
        }
    }
    if (status != nullptr) {
        *status = result;
    }
    return result.ok() ? found : 0;
}

std::int32_t ListTable::count(FileStatus* status) {
    Open t;
    FileStatus result = openTable(t);
    std::int32_t n = 0;
    if (result.ok()) {
        std::uint32_t deleted = 0;
        const Status st = t.table->countDeleted(&deleted);
        // Deleted records stay in the record count until the table is packed, so they are
        // subtracted: 100 records with 3 marked gives 97.
        n = t.table->recordCount() - static_cast<std::int32_t>(deleted);
        result = st ? closeTable(t) : fromEngine("could not be used", st);
        if (!st) {
            closeTable(t);
        }
    }
    if (status != nullptr) {
        *status = result;
    }
    return result.ok() ? n : 0;
}

FileStatus ListTable::scan(const std::string& query, const std::string& sort, const Visit& visit,
                           const Progress& progress, const std::vector<int>& reads) {
    Open t;
    if (FileStatus status = openTable(t); !status.ok()) {
        return status;
    }
    // total starts with every record, deleted ones included, and is lowered once the deleted count
    // is known.
    long total = t.table->recordCount();
    if (progress) {
        progress(0, total);
    }
    Status st;
    {
        Relation relation(*t.table);
        st = relation.lock();
        if (st && !query.empty()) {
            st = relation.setQuery(query);
        }
        if (st) {
            st = relation.setSort(sort);
        }
        if (st && !reads.empty()) {
            std::vector<Field> fields;
            for (int f : reads) {
                fields.emplace_back(t.fields[static_cast<std::size_t>(f)]);
            }
            // RECID is always read along with the requested fields, because the loop below checks
            // it on every record.
            if (recIdField_ >= 0) {
                fields.emplace_back(t.fields[static_cast<std::size_t>(recIdField_)]);
            }
            relation.setReadFields(fields);
        }
        if (st) {
            const ListRecord record = t.record();
            long done = 0;
            bool more = relation.top();
            // Deleted records are not counted: a pass over the whole table met every one of
            // them; a query answered by the index leaves them to be counted apart.
            std::uint32_t deleted = static_cast<std::uint32_t>(relation.deletedSeen());
            // When the relation did not examine every record, the deleted records it saw are not
            // all of them, so the table's own count is used.
            if (relation.status() && relation.examined() != total) {
                st = t.table->countDeleted(&deleted);
                more = st && relation.top();  // the count moved the table off the match
            }
            if (deleted != 0) {
                total -= deleted;
                if (progress) {
                    progress(0, total);
                }
            }
            for (; more && st; more = relation.skip(1)) {
                if (record.recId() == 0) {
                    continue;  // never listed, never counted
                }
                if (!visit(record)) {
                    break;
                }
                ++done;
                if (progress) {
                    progress(done, total);
                }
            }
            if (st) {
                st = relation.status();
            }
            relation.unlock();
        }
    }
    const FileStatus closed = closeTable(t);
    if (!st) {
        // A scan failure is reported as corruption with the engine's text; a close failure is
        // reported only when the scan succeeded.
        return failure("could not be listed: " + st.toString());
    }
    return closed;
}

FileStatus ListTable::fillList(const ListOrder& order, const LineSink& sink,
                               const std::string& query, const Progress& progress,
                               std::vector<std::int32_t>* recNos) {
    // Record numbers of the listed lines, in scan order.
    std::vector<std::int32_t> numbers;
    const FileStatus status = scan(
        query, order.sort,
        [&](const ListRecord& r) {
            // When sink returns false the scan ends and this record's number is not added, so the
            // numbers match the lines the list actually took.
            if (!sink(order.line(r), r.recId())) {
                return false;  // the list ran out of room
            }
            numbers.push_back(r.recordNumber());
            return true;
        },
        [&](long done, long total) {
            // The first progress call (done 0) carries the total, which sizes the number list; it
            // may come twice when deleted records lower the total.
            if (done == 0) {
                numbers.reserve(static_cast<std::size_t>(std::max(total, 0L)));
            }
            if (progress) {
                progress(done, total);
            }
        },
        order.reads);
    // For a list that is not ascending, the numbers are reversed, as the lines of a descending
    // list are.
    if (!order.ascending) {
        std::reverse(numbers.begin(), numbers.end());
    }
    // recNos is filled even when the scan failed, with the numbers gathered up to that point.
    if (recNos != nullptr) {
        *recNos = std::move(numbers);
    }
    return status;
}

}  // namespace ledgerly
