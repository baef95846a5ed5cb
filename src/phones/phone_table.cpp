#include "phones/phone_table.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "phones/phone_list_line.h"

namespace ledgerly {

namespace {

using engine::Field;
using engine::Relation;
using engine::Status;
using engine::Table;

struct FieldDef {
    const char* name;
    char type;
    int length;
};

// The layout of a telephone table, in the order the fields are created.
constexpr FieldDef kFields[] = {
    {"LNAME", 'C', 30},     {"FNAME", 'C', 30},   {"COMPANY", 'C', 30}, {"ADDRESS", 'C', 500},
    {"ADDRESSB", 'C', 500}, {"WORK", 'C', 20},    {"FAX", 'C', 20},     {"HOME", 'C', 20},
    {"RECID", 'N', 12},     {"NUMPHONE", 'N', 5}, {"NOTES", 'C', 2000},
};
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
constexpr int kFieldCount = 11;

// An open telephone table with the handles of its eleven fields; closed when it goes away.
struct OpenTable {
    std::unique_ptr<Table> table;
    Field fields[kFieldCount];

    Field operator[](FieldIndex i) const { return fields[i]; }
};

PhoneStatus failure(const std::string& path, const std::string& what) {
    return PhoneStatus::failure("The telephone directory table " + path + " " + what);
}

PhoneStatus fromEngine(const std::string& path, const Status& status) {
    if (status) {
        return {};
    }
    return failure(path, "could not be used: " + status.message());
}

PhoneStatus checkLayout(const std::string& path, OpenTable& t) {
    for (const FieldDef& f : kFields) {
        const Field field = t.table->field(f.name);
        if (!field) {
            return failure(path, std::string("has no field ") + f.name + ".");
        }
        if (t.table->fieldInfo(field).type != f.type) {
            return failure(path, std::string("has a field ") + f.name + " of another type.");
        }
    }
    for (int i = 0; i < kFieldCount; ++i) {
        t.fields[i] = t.table->field(kFields[i].name);
    }
    return {};
}

PhoneStatus openTable(const std::string& path, const std::string& indexPath, OpenTable& out,
                      engine::Env* env) {
    Status status;
    out.table = Table::open(path, &status, env);
    if (!out.table) {
        if (status.code() != Status::Code::NotFound) {
            return failure(path, "cannot be opened: " + status.message());
        }
        std::vector<engine::FieldSpec> specs;
        for (const FieldDef& f : kFields) {
            specs.push_back({f.name, f.type, f.length, 0});
        }
        out.table = Table::create(path, specs, &status, env);
        if (!out.table) {
            return failure(path, "cannot be created: " + status.message());
        }
        status = out.table->createIndex(indexPath, {{"ID_TAG", "RECID"}});
        if (!status) {
            return fromEngine(path, status);
        }
    } else {
        // A table of another layout is refused before anything is written to it.
        if (PhoneStatus layout = checkLayout(path, out); !layout.ok) {
            return layout;
        }
        if (!out.table->openIndex(indexPath)) {
            status = out.table->createIndex(indexPath, {{"ID_TAG", "RECID"}});
            if (!status) {
                return fromEngine(path, status);
            }
        } else if (PhoneTable::reindexOnOpen()) {
            status = out.table->reindex();
            if (!status) {
                return fromEngine(path, status);
            }
        }
    }
    for (int i = 0; i < kFieldCount; ++i) {
        out.fields[i] = out.table->field(kFields[i].name);
    }
    return {};
}

// Steps 2 to 4 of an append, also used by an update: names, the nine texts and the count.
void assignEntry(OpenTable& t, PhoneEntry& entry) {
    entry.capitalizeNames();
    Table& table = *t.table;
    table.assign(t[LNAME], entry.lastName);
    table.assign(t[FNAME], entry.firstName);
    table.assign(t[COMPANY], entry.company);
    table.assign(t[WORK], entry.workPhone);
    table.assign(t[FAX], entry.fax);
    table.assign(t[HOME], entry.homePhone);
    table.assign(t[ADDRESS], entry.homeAddress);
    table.assign(t[ADDRESSB], entry.businessAddress);
    table.assign(t[NOTES], entry.notes);
    entry.numPhone = entry.countPhones();
    table.assignInt(t[NUMPHONE], entry.numPhone);
}

void readCurrent(const OpenTable& t, PhoneEntry& entry) {
    const Table& table = *t.table;
    entry.lastName = table.text(t[LNAME]);
    entry.firstName = table.text(t[FNAME]);
    entry.company = table.text(t[COMPANY]);
    entry.homeAddress = table.text(t[ADDRESS]);
    entry.businessAddress = table.text(t[ADDRESSB]);
    entry.workPhone = table.text(t[WORK]);
    entry.fax = table.text(t[FAX]);
    entry.homePhone = table.text(t[HOME]);
    entry.notes = table.text(t[NOTES]);
    entry.recId = table.integer(t[RECID]);
    entry.numPhone = static_cast<std::int16_t>(table.integer(t[NUMPHONE]));
}

PhoneStatus closeTable(const std::string& path, OpenTable& t) {
    return fromEngine(path, t.table->close());
}

}  // namespace

bool& PhoneTable::reindexOnOpen() {
    static bool on = false;
    return on;
}

PhoneTable::PhoneTable(std::string dataPath, engine::Env* env)
    : dataPath_(std::move(dataPath)), env_(env) {}

std::string PhoneTable::indexPath() const {
    const std::size_t slash = dataPath_.rfind('/');
    const std::size_t dot = dataPath_.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = dataPath_.substr(dot);
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (ext == ".DTP") {
            return dataPath_.substr(0, dot) + ".DPX";
        }
    }
    return dataPath_ + ".DPX";
}

PhoneStatus PhoneTable::open() {
    OpenTable t;
    PhoneStatus status = openTable(dataPath_, indexPath(), t, env_);
    return status.ok ? closeTable(dataPath_, t) : status;
}

PhoneStatus PhoneTable::append(PhoneEntry& entry) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    t.table->appendStart();
    assignEntry(t, entry);
    t.table->assignInt(t[RECID], entry.recId);
    if (PhoneStatus status = fromEngine(dataPath_, t.table->append()); !status.ok) {
        return status;
    }
    return closeTable(dataPath_, t);
}

PhoneStatus PhoneTable::update(PhoneEntry& entry, std::int32_t recNo) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    if (PhoneStatus status = fromEngine(dataPath_, t.table->go(recNo)); !status.ok) {
        return status;
    }
    assignEntry(t, entry);
    return closeTable(dataPath_, t);
}

PhoneStatus PhoneTable::remove(std::int32_t recNo) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    Status status = t.table->go(recNo);
    if (status) {
        status = t.table->deleteRecord();
        if (status) {
            status = t.table->pack();
            if (!status && t.table->go(recNo)) {
                // The entry stays as it was: a failed delete must not hide it.
                t.table->recallRecord();
            }
        }
    }
    if (!status) {
        closeTable(dataPath_, t);
        return fromEngine(dataPath_, status);
    }
    return closeTable(dataPath_, t);
}

PhoneStatus PhoneTable::read(PhoneEntry& entry, std::int32_t recNo) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    if (PhoneStatus status = fromEngine(dataPath_, t.table->go(recNo)); !status.ok) {
        return status;
    }
    readCurrent(t, entry);
    return closeTable(dataPath_, t);
}

PhoneStatus PhoneTable::readAll(const std::vector<std::int32_t>& recNos,
                                std::vector<PhoneEntry>& entries) {
    entries.clear();
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    entries.resize(recNos.size());
    for (std::size_t i = 0; i < recNos.size(); ++i) {
        if (PhoneStatus status = fromEngine(dataPath_, t.table->go(recNos[i])); !status.ok) {
            entries.clear();
            closeTable(dataPath_, t);
            return status;
        }
        readCurrent(t, entries[i]);
    }
    return closeTable(dataPath_, t);
}

std::int32_t PhoneTable::findById(PhoneEntry& entry, std::int32_t recId, PhoneStatus* status) {
    PhoneStatus result;
    std::int32_t found = 0;
    OpenTable t;
    result = openTable(dataPath_, indexPath(), t, env_);
    if (result.ok) {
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
            result = fromEngine(dataPath_, st);
        }
        if (result.ok && found > 0) {
            result = fromEngine(dataPath_, t.table->go(found));
            if (result.ok) {
                readCurrent(t, entry);
            }
        }
        const PhoneStatus closed = closeTable(dataPath_, t);
        if (result.ok) {
            result = closed;
        }
    }
    if (status != nullptr) {
        *status = result;
    }
    return result.ok ? found : 0;
}

std::int32_t PhoneTable::count(PhoneStatus* status) {
    OpenTable t;
    PhoneStatus result = openTable(dataPath_, indexPath(), t, env_);
    std::int32_t n = 0;
    if (result.ok) {
        n = t.table->recordCount();
        result = closeTable(dataPath_, t);
    }
    if (status != nullptr) {
        *status = result;
    }
    return result.ok ? n : 0;
}

PhoneStatus PhoneTable::fillList(const LineSink& sink, const std::string& query,
                                 const std::string& options, const Progress& progress,
                                 std::vector<std::int32_t>* recNos) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    const long total = t.table->recordCount();
    if (progress) {
        progress(0, total);
    }
    std::vector<std::int32_t> numbers;
    Status st;
    {
        Relation relation(*t.table);
        st = relation.lock();
        if (st && !query.empty()) {
            st = relation.setQuery(query);
        }
        if (st) {
            st = relation.setSort(phoneSortExpression(options));
        }
        if (st) {
            const Table& table = *t.table;
            long done = 0;
            for (bool more = relation.top(); more; more = relation.skip(1)) {
                const std::int32_t recId = table.integer(t[RECID]);
                if (recId == 0) {
                    continue;  // never listed, never counted
                }
                const std::string line = phoneListLine(table.text(t[FNAME]), table.text(t[LNAME]),
                                                       table.text(t[COMPANY]), options);
                if (!sink(line, recId)) {
                    break;  // the list ran out of room
                }
                numbers.push_back(table.recordNumber());
                ++done;
                if (progress) {
                    progress(done, total);
                }
            }
            st = relation.status();
            relation.unlock();
        }
    }
    if (!phoneListAscending(options)) {
        std::reverse(numbers.begin(), numbers.end());
    }
    if (recNos != nullptr) {
        *recNos = std::move(numbers);
    }
    const PhoneStatus closed = closeTable(dataPath_, t);
    if (!st) {
        return failure(dataPath_, "could not be listed: " + st.toString());
    }
    return closed;
}

PhoneStatus PhoneTable::appendEach(const std::function<bool(PhoneEntry&)>& next) {
    OpenTable t;
    if (PhoneStatus status = openTable(dataPath_, indexPath(), t, env_); !status.ok) {
        return status;
    }
    PhoneEntry entry;
    while (next(entry)) {
        t.table->appendStart();
        assignEntry(t, entry);
        t.table->assignInt(t[RECID], entry.recId);
        if (PhoneStatus status = fromEngine(dataPath_, t.table->append()); !status.ok) {
            return status;
        }
    }
    return closeTable(dataPath_, t);
}

PhoneStatus PhoneTable::appendFrom(const std::string& sourcePath, const EachSourceEntry& each) {
    Status st;
    OpenTable source;
    source.table = Table::open(sourcePath, &st, env_);
    if (!source.table) {
        return failure(sourcePath, st.code() == Status::Code::NotFound
                                       ? "does not exist."
                                       : "cannot be read: " + st.message());
    }
    if (PhoneStatus status = checkLayout(sourcePath, source); !status.ok) {
        return status;
    }
    const long total = source.table->recordCount();
    PhoneEntry entry;
    long done = 0;
    Status readStatus;
    PhoneStatus status = appendEach([&](PhoneEntry& out) {
        if (done >= total) {
            return false;
        }
        readStatus = source.table->go(static_cast<std::int32_t>(done + 1));
        if (!readStatus) {
            return false;
        }
        readCurrent(source, entry);
        ++done;
        out = entry;
        each(out, done, total);
        return true;
    });
    if (!readStatus) {
        return failure(sourcePath, "cannot be read: " + readStatus.message());
    }
    return status;
}

}  // namespace ledgerly
