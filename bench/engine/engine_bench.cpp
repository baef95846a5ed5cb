// Times our engine beside SQLite on the telephone table, in one process on the same data.
// Prints one line per case and size:
//   case=sorted_scan n=100000 ours_ms=41.2 sqlite_ms=55.0 ratio=0.75
// Usage: engine_bench [sizes...]   (default 10000 100000); files go to $TMPDIR or /tmp.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_data.h"
#include "engine/engine.h"

using namespace ledgerly::engine;
using ledgerly::bench::Phone;

namespace {

const char* kSort = "FNAME+LNAME+COMPANY";
const char* kFind = "'ANN' $ UPPER(FNAME) .OR. 'ANN' $ UPPER(LNAME)";

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Processor time of this process (user + system), in microseconds: unlike the wall clock it
// does not grow when other programs crowd the machine.
double cpuUs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
}

// Best of a few runs: the figure least disturbed by the rest of the machine.
template <typename F>
double best(int runs, F&& f) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i) {
        double t0 = nowMs();
        f();
        b = std::min(b, nowMs() - t0);
    }
    return b;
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
    // Neither side syncs to the disk per record.
    exec(db, "PRAGMA synchronous=OFF");
    return db;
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

void print(const char* name, int n, double ours, double sqlite, const std::string& extra = "") {
    std::printf("case=%s n=%d ours_ms=%.1f sqlite_ms=%.1f ratio=%.2f%s\n", name, n, ours, sqlite,
                ours / sqlite, extra.c_str());
    std::fflush(stdout);
}

// One size: build both stores, then time the five cases.
void runSize(const std::string& dir, int n) {
    std::vector<Phone> data = ledgerly::bench::makePhones(n);
    std::string dbf = dir + "/P" + std::to_string(n) + ".DTP";
    std::string dpx = dir + "/P" + std::to_string(n) + ".DPX";
    std::string sql = dir + "/p" + std::to_string(n) + ".sqlite";
    {
        auto t = Table::create(dbf, phoneFields());
        if (!t || !t->createIndex(dpx, {{"ID_TAG", "RECID"}})) {
            die("create " + dbf);
        }
        Fields f(*t);
        for (const auto& p : data) {
            appendPhone(*t, f, p);
        }
    }
    {
        sqlite3* db = openDb(sql);
        exec(db,
             "CREATE TABLE phones(lname TEXT, fname TEXT, company TEXT, address TEXT, addressb "
             "TEXT, work TEXT, fax TEXT, home TEXT, recid INTEGER, numphone INTEGER, notes TEXT)");
        exec(db, "CREATE INDEX id_tag ON phones(recid)");
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
        for (const auto& p : data) {
            insertPhone(st, p);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }

    // (a) and (b): a sorted scan reading LNAME, FNAME, COMPANY and RECID.
    long sink = 0;
    auto ourScan = [&](const char* query) {
        auto t = Table::open(dbf);
        Fields f(*t);
        Relation rel(*t);
        rel.lock();
        rel.setQuery(query);
        rel.setSort(kSort);
        for (bool ok = rel.top(); ok; ok = rel.skip()) {
            std::string l = t->text(f.lname), fn = t->text(f.fname), c = t->text(f.company);
            sink += static_cast<long>(l.size() + fn.size() + c.size()) + t->integer(f.recid);
        }
        rel.unlock();
    };
    auto sqlScan = [&](const char* where) {
        sqlite3* db = openDb(sql);
        std::string q = std::string("SELECT lname, fname, company, recid FROM phones ") + where +
                        " ORDER BY fname, lname, company";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string l(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            std::string fn(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            std::string c(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            sink += static_cast<long>(l.size() + fn.size() + c.size()) + sqlite3_column_int(st, 3);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    };
    print("sorted_scan", n, best(5, [&] { ourScan(""); }), best(5, [&] { sqlScan(""); }));
    print("find_query", n, best(5, [&] { ourScan(kFind); }), best(5, [&] {
              sqlScan("WHERE instr(upper(fname),'ANN') > 0 OR instr(upper(lname),'ANN') > 0");
          }));

    // (c) 1,000 finds by identifier, each through its own relation / statement.
    std::mt19937 rng(7);
    std::vector<int> ids(1000);
    for (int& id : ids) {
        id = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
    }
    double oursFind = best(3, [&] {
        auto t = Table::open(dbf);
        t->openIndex(dpx);
        for (int id : ids) {
            Relation rel(*t);
            rel.lock();
            rel.setQuery("RECID = " + std::to_string(id));
            for (bool ok = rel.top(); ok; ok = rel.skip()) {
                sink += t->recordNumber();
            }
            rel.unlock();
        }
    });
    double sqlFind = best(3, [&] {
        sqlite3* db = openDb(sql);
        for (int id : ids) {
            sqlite3_stmt* st = nullptr;
            std::string q = "SELECT rowid FROM phones WHERE recid = " + std::to_string(id);
            sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                sink += sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    });
    print("find_recid", n, oursFind, sqlFind);

    // (d) 2,000 times: open, append one record, close.
    std::vector<Phone> extra = ledgerly::bench::makePhones(2000, 99);
    double cpu0 = cpuUs();
    double oursAppend = best(1, [&] {
        for (auto& p : extra) {
            auto t = Table::open(dbf);
            t->openIndex(dpx);
            Fields f(*t);
            appendPhone(*t, f, p);
            t->close();
        }
    });
    double oursAppendCpu = cpuUs() - cpu0;
    double sqlAppend = best(1, [&] {
        for (auto& p : extra) {
            sqlite3* db = openDb(sql);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
            insertPhone(st, p);
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
    });
    char extraText[96];
    std::snprintf(extraText, sizeof extraText, " us_per_op=%.1f cpu_us_per_op=%.1f",
                  oursAppend * 1000 / 2000, oursAppendCpu / 2000);
    print("append_open_close", n, oursAppend, sqlAppend, extraText);

    // (e) delete one record and pack, beside copying the table file once (best of three;
    // each run removes one more record). Both sides make their new file durable with one
    // fdatasync, and neither waits for an old file's blocks to be freed: the copy goes to a
    // new file each time (the old copy is removed outside the timing) and pack closes the
    // replaced table on a thread of its own.
    std::string copy = dbf + ".copy";
    double copyMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        std::filesystem::remove(copy);
        double t0 = nowMs();
        std::filesystem::copy_file(dbf, copy);
        int fd = ::open(copy.c_str(), O_RDONLY);
        ::fdatasync(fd);  // the pack makes its copy durable before it replaces the table
        ::close(fd);
        copyMs = std::min(copyMs, nowMs() - t0);
    }
    std::filesystem::remove(copy);
    double oursPack = best(3, [&] {
        auto t = Table::open(dbf);
        t->openIndex(dpx);
        t->go(t->recordCount() / 2);
        t->deleteRecord();
        if (!t->pack()) {
            die("pack failed");
        }
        t->close();
    });
    double sqlPack = best(3, [&] {
        sqlite3* db = openDb(sql);
        exec(db,
             "DELETE FROM phones WHERE rowid = (SELECT rowid FROM phones LIMIT 1 OFFSET "
             "(SELECT count(*)/2 FROM phones))");
        exec(db, "VACUUM");
        sqlite3_close(db);
    });
    char packText[96];
    std::snprintf(packText, sizeof packText, " copy_ms=%.1f copy_ratio=%.2f", copyMs,
                  oursPack / copyMs);
    print("pack", n, oursPack, sqlPack, packText);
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
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/engine_bench.XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) {
        die("cannot make a folder in " + templ);
    }
    for (int n : sizes) {
        runSize(templ, n);
    }
    if (!std::getenv("BENCH_KEEP"))
        std::filesystem::remove_all(templ);
    else
        std::printf("kept %s\n", templ.c_str());
    return 0;
}
