// Times our engine beside SQLite on the telephone table, in one process on the same data.
// Every case runs several times: the first run starts cold (no table mapping and no checked
// index entries kept, as in a program just started; the page cache stays warm), then the rest.
// One line per case and size, the times in milliseconds (medians; min and cold beside):
//   case=sorted_scan n=100000 ours_ms=41.2 sqlite_ms=55.0 ratio=0.75 ours_min_ms=... ...
// The rows both sides return are compared (count, recids and the order of the keys) and a
// difference ends the program with status 2.
//
// SQLite runs with journal_mode=DELETE and synchronous=OFF (neither side syncs per record) and
// prepared statements. Its indexes: id_tag on recid; for the "_indexed" cases order_cov on
// (fname, lname, company, recid), which covers the scan, and order_plain on (fname, lname,
// company), which does not (its time is shown as sqlite_plain_ms). Ours: ID_TAG, and for the
// "_indexed" cases a second index file with the tag ORDER_TAG on FNAME+LNAME+COMPANY; our scans
// name the four fields they read (Relation::setReadFields), our covering read. With that file
// the read is answered from the index alone: names from ORDER_TAG's keys, RECID from ID_TAG's.
// The cold run then includes reading and checking the whole index file once.
//
// Usage: engine_bench [sizes...]   (default 10000 100000)
// Environment: BENCH_DIR keeps the data there and reuses it on the next run (otherwise a
// fresh folder in $TMPDIR or /tmp, removed at the end); BENCH_CASES a comma list of
// sorted_scan,find_query,find_recid,append_open_close,pack (default all; sorted_scan_indexed or
// find_query_indexed alone leaves out the case without the index); BENCH_RUNS (5).
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_data.h"
#include "engine/engine.h"
#include "engine/index_cache.h"
#include "engine/mapping_cache.h"

using namespace ledgerly::engine;
using ledgerly::bench::Phone;

namespace {

const char* kSort = "FNAME+LNAME+COMPANY";
const char* kFind = "'ANN' $ UPPER(FNAME) .OR. 'ANN' $ UPPER(LNAME)";
const char* kSqlFind = "WHERE instr(upper(fname),'ANN') > 0 OR instr(upper(lname),'ANN') > 0";

int gRuns = 5;
std::string gCases;

bool wanted(const char* name) {
    return gCases.empty() ||
           ("," + gCases + ",").find("," + std::string(name) + ",") != std::string::npos;
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Sample {
    double cold = 0, min = 0, median = 0;
};

// The first run after `reset` is the cold one; all runs count for min and median.
Sample measure(int runs, const std::function<void()>& reset, const std::function<void()>& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        if (i == 0 && reset) {
            reset();
        }
        double t0 = nowMs();
        f();
        t.push_back(nowMs() - t0);
    }
    Sample s;
    s.cold = t.front();
    std::sort(t.begin(), t.end());
    s.min = t.front();
    s.median = t[t.size() / 2];
    return s;
}

// A process that just started keeps no mapping and no checked index entries.
void coldStart() {
    trimMappings();
    forgetCheckedIndexes();
}

void die(const std::string& what) {
    std::fprintf(stderr, "engine_bench: %s\n", what.c_str());
    std::exit(1);
}

std::vector<FieldSpec> phoneFields() {
    return {{"LNAME", 'C', 30, 0},    {"FNAME", 'C', 30, 0},     {"COMPANY", 'C', 30, 0},
            {"ADDRESS", 'C', 500, 0}, {"ADDRESSB", 'C', 500, 0}, {"WORK", 'C', 20, 0},
            {"FAX", 'C', 20, 0},      {"HOME", 'C', 20, 0},      {"RECID", 'N', 12, 0},
            {"NUMPHONE", 'N', 5, 0},  {"NOTES", 'C', 2000, 0}};
}

struct Fields {
    Field lname, fname, company, address, addressb, work, fax, home, recid, numphone, notes;
    explicit Fields(const Table& t)
        : lname(t.field("LNAME")),
          fname(t.field("FNAME")),
          company(t.field("COMPANY")),
          address(t.field("ADDRESS")),
          addressb(t.field("ADDRESSB")),
          work(t.field("WORK")),
          fax(t.field("FAX")),
          home(t.field("HOME")),
          recid(t.field("RECID")),
          numphone(t.field("NUMPHONE")),
          notes(t.field("NOTES")) {}
};

void appendPhone(Table& t, const Fields& f, const Phone& p) {
    t.appendStart();
    t.assign(f.lname, p.lname);
    t.assign(f.fname, p.fname);
    t.assign(f.company, p.company);
    t.assign(f.work, p.work);
    t.assign(f.fax, p.fax);
    t.assign(f.home, p.home);
    t.assign(f.address, p.address);
    t.assign(f.addressb, p.addressb);
    t.assign(f.notes, p.notes);
    t.assignInt(f.recid, p.recid);
    t.assignInt(f.numphone, p.numphone);
    if (!t.append()) {
        die("append failed");
    }
}

void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        die(std::string("sqlite: ") + (err ? err : "?"));
    }
}

sqlite3* openDb(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        die("sqlite open");
    }
    exec(db, "PRAGMA journal_mode=DELETE");
    exec(db, "PRAGMA synchronous=OFF");
    return db;
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        die(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
    }
    return st;
}

void insertPhone(sqlite3_stmt* st, const Phone& p) {
    const std::string* texts[] = {&p.lname,    &p.fname, &p.company, &p.address,
                                  &p.addressb, &p.work,  &p.fax,     &p.home};
    for (int i = 0; i < 8; ++i) {
        sqlite3_bind_text(st, i + 1, texts[i]->c_str(), static_cast<int>(texts[i]->size()),
                          SQLITE_STATIC);
    }
    sqlite3_bind_int(st, 9, p.recid);
    sqlite3_bind_int(st, 10, p.numphone);
    sqlite3_bind_text(st, 11, p.notes.c_str(), static_cast<int>(p.notes.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) {
        die("sqlite insert");
    }
    sqlite3_reset(st);
}

const char* kInsert =
    "INSERT INTO phones(lname,fname,company,address,addressb,work,fax,home,recid,numphone,"
    "notes) VALUES(?,?,?,?,?,?,?,?,?,?,?)";

void print(const char* name, int n, const Sample& ours, const Sample& sqlite,
           const std::string& extra = "") {
    std::printf(
        "case=%s n=%d ours_ms=%.2f sqlite_ms=%.2f ratio=%.2f ours_min_ms=%.2f "
        "sqlite_min_ms=%.2f ratio_min=%.2f ours_cold_ms=%.2f sqlite_cold_ms=%.2f%s\n",
        name, n, ours.median, sqlite.median, ours.median / sqlite.median, ours.min, sqlite.min,
        ours.min / sqlite.min, ours.cold, sqlite.cold, extra.c_str());
    std::fflush(stdout);
}

// What a scan returned: the row count, the sum of the recids and a hash of the keys in
// order. Rows with equal keys may come in another order on the two sides; nothing else may
// differ.
struct Rows {
    long count = 0;
    long long recidSum = 0;
    uint64_t keyHash = 1469598103934665603ull;

    void add(const std::string& f, const std::string& l, const std::string& c, int recid) {
        ++count;
        recidSum += recid;
        for (const std::string* s : {&f, &l, &c}) {
            for (unsigned char ch : *s) {
                keyHash = (keyHash ^ ch) * 1099511628211ull;
            }
            keyHash = (keyHash ^ 0xFF) * 1099511628211ull;
        }
    }
    bool operator==(const Rows&) const = default;
};

void compare(const char* name, int n, const Rows& ours, const Rows& sqlite) {
    if (!(ours == sqlite)) {
        std::printf("case=%s n=%d MISMATCH ours_rows=%ld sqlite_rows=%ld\n", name, n, ours.count,
                    sqlite.count);
        std::exit(2);
    }
}

struct Paths {
    std::string dbf, dpx, orderDpx, sql;
};

// Builds both stores for n records, or reuses them when a kept folder already holds them.
Paths build(const std::string& dir, int n) {
    std::string base = dir + "/P" + std::to_string(n);
    Paths p{base + ".DTP", base + ".DPX", base + "O.DPX",
            dir + "/p" + std::to_string(n) + ".sqlite"};
    std::string ready = base + ".ready";
    if (std::filesystem::exists(ready)) {
        return p;
    }
    for (const std::string* f : {&p.dbf, &p.dpx, &p.orderDpx, &p.sql}) {
        std::filesystem::remove(*f);
    }
    std::vector<Phone> data = ledgerly::bench::makePhones(n);
    {
        auto t = Table::create(p.dbf, phoneFields());
        if (!t || !t->createIndex(p.dpx, {{"ID_TAG", "RECID"}})) {
            die("create " + p.dbf);
        }
        Fields f(*t);
        for (const auto& ph : data) {
            appendPhone(*t, f, ph);
        }
        // The second index file: what a list order kept as a tag looks like.
        if (!t->close()) {
            die("close " + p.dbf);
        }
        t = Table::open(p.dbf);
        if (!t || !t->createIndex(p.orderDpx, {{"ID_TAG", "RECID"}, {"ORDER_TAG", kSort}})) {
            die("create " + p.orderDpx);
        }
    }
    {
        sqlite3* db = openDb(p.sql);
        exec(db,
             "CREATE TABLE phones(lname TEXT, fname TEXT, company TEXT, address TEXT, addressb "
             "TEXT, work TEXT, fax TEXT, home TEXT, recid INTEGER, numphone INTEGER, notes TEXT)");
        exec(db, "CREATE INDEX id_tag ON phones(recid)");
        exec(db, "BEGIN");
        sqlite3_stmt* st = prepare(db, kInsert);
        for (const auto& ph : data) {
            insertPhone(st, ph);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
        exec(db, "CREATE INDEX order_cov ON phones(fname, lname, company, recid)");
        exec(db, "CREATE INDEX order_plain ON phones(fname, lname, company)");
        exec(db, "ANALYZE");
        sqlite3_close(db);
    }
    std::FILE* f = std::fopen(ready.c_str(), "w");
    if (f != nullptr) {
        std::fclose(f);
    }
    return p;
}

void runSize(const std::string& dir, int n) {
    Paths p = build(dir, n);
    long sink = 0;

    // A sorted scan reading LNAME, FNAME, COMPANY and RECID, with or without an index.
    auto ourScan = [&](const char* query, const std::string& index, Rows* rows) {
        auto t = Table::open(p.dbf);
        if (!index.empty() && !t->openIndex(index)) {
            die("open " + index);
        }
        Fields f(*t);
        Relation rel(*t);
        rel.lock();
        rel.setQuery(query);
        rel.setSort(kSort);
        // What SQLite's covering index gives it: only the fields read are taken from the pass.
        rel.setReadFields({f.lname, f.fname, f.company, f.recid});
        for (bool ok = rel.top(); ok; ok = rel.skip()) {
            std::string l = t->text(f.lname), fn = t->text(f.fname), c = t->text(f.company);
            int recid = t->integer(f.recid);
            if (rows != nullptr) {
                rows->add(fn, l, c, recid);
            }
            sink += static_cast<long>(l.size() + fn.size() + c.size()) + recid;
        }
        rel.unlock();
    };
    auto sqlScan = [&](const std::string& indexing, const char* where, Rows* rows) {
        sqlite3* db = openDb(p.sql);
        std::string q = "SELECT lname, fname, company, recid FROM phones " + indexing + " " +
                        where + " ORDER BY fname, lname, company";
        sqlite3_stmt* st = prepare(db, q);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string l(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            std::string fn(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            std::string c(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            int recid = sqlite3_column_int(st, 3);
            if (rows != nullptr) {
                rows->add(fn, l, c, recid);
            }
            sink += static_cast<long>(l.size() + fn.size() + c.size()) + recid;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    };
    struct ScanCase {
        const char* name;
        const char* query;
        const char* where;
    };
    for (const ScanCase& sc :
         {ScanCase{"sorted_scan", "", ""}, ScanCase{"find_query", kFind, kSqlFind}}) {
        std::string indexedName = std::string(sc.name) + "_indexed";
        if (wanted(sc.name)) {
            // Without an index on the order: both sides sort.
            Rows ours, theirs;
            ourScan(sc.query, "", &ours);
            sqlScan("NOT INDEXED", sc.where, &theirs);
            compare(sc.name, n, ours, theirs);
            print(sc.name, n, measure(gRuns, coldStart, [&] { ourScan(sc.query, "", nullptr); }),
                  measure(gRuns, {}, [&] { sqlScan("NOT INDEXED", sc.where, nullptr); }));
        }
        if (!wanted(sc.name) && !wanted(indexedName.c_str())) {
            continue;
        }
        // With one: our ORDER_TAG, SQLite's covering order_cov (and order_plain beside it).
        Rows oursIx, cov, plain;
        ourScan(sc.query, p.orderDpx, &oursIx);
        sqlScan("INDEXED BY order_cov", sc.where, &cov);
        sqlScan("INDEXED BY order_plain", sc.where, &plain);
        compare(indexedName.c_str(), n, oursIx, cov);
        compare(indexedName.c_str(), n, oursIx, plain);
        Sample o = measure(gRuns, coldStart, [&] { ourScan(sc.query, p.orderDpx, nullptr); });
        Sample c = measure(gRuns, {}, [&] { sqlScan("INDEXED BY order_cov", sc.where, nullptr); });
        Sample pl =
            measure(gRuns, {}, [&] { sqlScan("INDEXED BY order_plain", sc.where, nullptr); });
        char extra[64];
        std::snprintf(extra, sizeof extra, " sqlite_plain_ms=%.2f", pl.median);
        print(indexedName.c_str(), n, o, c, extra);
    }

    // 1,000 finds by identifier as the program makes them: ours opens table and index, finds
    // and closes for every lookup; SQLite binds one prepared statement on an open connection.
    std::mt19937 rng(7);
    std::vector<int> ids(1000);
    for (int& id : ids) {
        id = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
    }
    if (wanted("find_recid")) {
        long oursFound = 0, sqlFound = 0;
        Sample o = measure(gRuns, coldStart, [&] {
            for (int id : ids) {
                auto t = Table::open(p.dbf);
                t->openIndex(p.dpx);
                Relation rel(*t);
                rel.lock();
                rel.setQuery("RECID = " + std::to_string(id));
                for (bool ok = rel.top(); ok; ok = rel.skip()) {
                    sink += t->recordNumber();
                    ++oursFound;
                }
                rel.unlock();
                t->close();
            }
        });
        sqlite3* db = openDb(p.sql);
        sqlite3_stmt* st = prepare(db, "SELECT rowid FROM phones WHERE recid = ?");
        Sample s = measure(gRuns, {}, [&] {
            for (int id : ids) {
                sqlite3_bind_int(st, 1, id);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    sink += sqlite3_column_int(st, 0);
                    ++sqlFound;
                }
                sqlite3_reset(st);
            }
        });
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (oursFound != sqlFound) {
            std::printf("case=find_recid n=%d MISMATCH ours_rows=%ld sqlite_rows=%ld\n", n,
                        oursFound, sqlFound);
            std::exit(2);
        }
        char extra[96];
        std::snprintf(extra, sizeof extra, " ours_us_per_op=%.1f ours_cold_us_per_op=%.1f",
                      o.median, o.cold);  // milliseconds per 1,000 lookups = µs per lookup
        print("find_recid", n, o, s, extra);
    }

    // 2,000 times: open, append one record, close (both sides open and close every time).
    if (wanted("append_open_close")) {
        std::vector<Phone> extra = ledgerly::bench::makePhones(2000, 99);
        Sample o = measure(std::min(gRuns, 3), {}, [&] {
            for (auto& ph : extra) {
                auto t = Table::open(p.dbf);
                t->openIndex(p.dpx);
                Fields f(*t);
                appendPhone(*t, f, ph);
                t->close();
            }
        });
        Sample s = measure(std::min(gRuns, 3), {}, [&] {
            for (auto& ph : extra) {
                sqlite3* db = openDb(p.sql);
                sqlite3_stmt* st = prepare(db, kInsert);
                insertPhone(st, ph);
                sqlite3_finalize(st);
                sqlite3_close(db);
            }
        });
        char text[64];
        std::snprintf(text, sizeof text, " us_per_op=%.1f", o.median * 1000 / 2000);
        print("append_open_close", n, o, s, text);
        // The order index was not kept up: it is rebuilt for the next run.
        std::filesystem::remove(p.dbf.substr(0, p.dbf.size() - 4) + ".ready");
    }

    // Delete one record and pack, beside copying the table file once. Both sides make their
    // new file durable with one fdatasync; the copy goes to a new file each time.
    if (wanted("pack")) {
        std::string copy = p.dbf + ".copy";
        Sample cp = measure(3, {}, [&] {
            std::filesystem::remove(copy);
            std::filesystem::copy_file(p.dbf, copy);
            int fd = ::open(copy.c_str(), O_RDONLY);
            ::fdatasync(fd);
            ::close(fd);
        });
        std::filesystem::remove(copy);
        Sample o = measure(3, {}, [&] {
            auto t = Table::open(p.dbf);
            t->openIndex(p.dpx);
            t->go(t->recordCount() / 2);
            t->deleteRecord();
            if (!t->pack()) {
                die("pack failed");
            }
            t->close();
        });
        Sample s = measure(3, {}, [&] {
            sqlite3* db = openDb(p.sql);
            exec(db,
                 "DELETE FROM phones WHERE rowid = (SELECT rowid FROM phones LIMIT 1 OFFSET "
                 "(SELECT count(*)/2 FROM phones))");
            exec(db, "VACUUM");
            sqlite3_close(db);
        });
        char text[96];
        std::snprintf(text, sizeof text, " copy_ms=%.1f copy_ratio=%.2f", cp.median,
                      o.median / cp.median);
        print("pack", n, o, s, text);
        std::filesystem::remove(p.dbf.substr(0, p.dbf.size() - 4) + ".ready");
    }
    if (sink == 42) {
        std::puts("");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {10000, 100000};
    }
    if (const char* c = std::getenv("BENCH_CASES")) {
        gCases = c;
    }
    if (const char* r = std::getenv("BENCH_RUNS"); r != nullptr && std::atoi(r) > 0) {
        gRuns = std::atoi(r);
    }
    std::string dir;
    bool keep = false;
    if (const char* d = std::getenv("BENCH_DIR"); d != nullptr && *d != '\0') {
        dir = d;
        keep = true;
        std::filesystem::create_directories(dir);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/engine_bench.XXXXXX";
        if (::mkdtemp(dir.data()) == nullptr) {
            die("cannot make a folder in " + dir);
        }
    }
    std::printf("sqlite=%s journal_mode=delete synchronous=off runs=%d\n", sqlite3_libversion(),
                gRuns);
    for (int n : sizes) {
        runSize(dir, n);
    }
    if (!keep) {
        std::filesystem::remove_all(dir);
    }
    return 0;
}
