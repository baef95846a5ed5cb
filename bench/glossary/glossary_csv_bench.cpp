// Times the CSV exchange of a glossary of 10,000 entries (or the count given): the export of the
// whole list in list order (built and written, and built alone), then the import of that file
// into an empty glossary, and the import of a file of 100 rows into a glossary that already
// holds the entries (appended in place: the cost must not grow with the glossary). Texts run
// from 100 to 4,000 characters, some with commas, quotes and line breaks. One line per case,
// median and best:
//   case=glossary_csv_export n=10000 ms=60 min_ms=55
// Usage: glossary_csv_bench [entries] [runs]   (default 10000 5)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "glossary/glossary_csv.h"
#include "store/document_files.h"

using namespace ledgerly;
using namespace std::chrono;

namespace {

void report(const char* name, int n, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d ms=%.0f min_ms=%.0f\n", name, n, ms[ms.size() / 2], ms.front());
    std::fflush(stdout);
}

double timed(const std::function<void()>& work) {
    const auto start = steady_clock::now();
    work();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

void check(const FileStatus& st) {
    if (!st.ok()) {
        std::fprintf(stderr, "glossary_csv_bench: %s\n", st.message.c_str());
        std::exit(1);
    }
}

void checkImport(const ContactImport& result, int n) {
    check(result.status);
    if (result.summary.imported != n) {
        std::fprintf(stderr, "glossary_csv_bench: %ld of %d imported\n", result.summary.imported,
                     n);
        std::exit(1);
    }
}

std::string text(int i) {
    std::string t = "Entry " + std::to_string(i) + ", with \"quotes\";\r\nand a second line. ";
    const std::size_t length = 100 + static_cast<std::size_t>(i * 7919) % 3900;
    while (t.size() < length) {
        t += "more words of the definition ";
    }
    t.resize(length);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string dir = tempDirectory() + "/glossary_csv_bench_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    FileSystem& fs = FileSystem::posix();

    GlossaryTable table(dir + "/SOURCE.DTG");
    int made = 0;
    check(table.appendEach([&](GlossaryEntry& e) {
        if (made == n) {
            return false;
        }
        ++made;
        e.title = "Term " + std::to_string((made * 7919) % n);
        e.subject = "Subject " + std::to_string(made % 97);
        e.date = year{1900 + made % 300} / month{1u + made % 12} / day{1u + made % 28};
        e.glossary = text(made);
        e.recId = made;
        return true;
    }));
    std::vector<std::int32_t> recIds;
    std::vector<std::int32_t> recNos;
    check(table.fillList(
        [&](std::string, std::int32_t id) {
            recIds.push_back(id);
            return true;
        },
        std::string(), "0100000000", {}, &recNos));

    const std::string file = dir + "/entries.csv";
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        ms.push_back(timed([&] {
            std::string bytes;
            check(buildGlossaryCsv(table, recIds, recNos, bytes));
            check(writeExportFile(fs, file, bytes));
        }));
    }
    report("glossary_csv_export", n, ms);
    // The same without the file: what is left of the export is the write and its flush to disk.
    ms.clear();
    for (int r = 0; r < runs; ++r) {
        ms.push_back(timed([&] {
            std::string bytes;
            check(buildGlossaryCsv(table, recIds, recNos, bytes));
        }));
    }
    report("glossary_csv_export_built", n, ms);

    const CsvMapping mapping{',', true, {0, 1, 2, 3}};
    std::uint16_t counter = 0;
    auto importFile = [&](const std::string& path, const TablePair& target, std::int32_t next) {
        std::string bytes;
        check(readWholeFile(fs, path, &bytes, std::size_t{1} << 30));
        return importGlossaryCsv(fs, csv::decodeMoved(std::move(bytes)), mapping, target, next,
                                 counter, year{2026} / December / 17);
    };
    const TablePair target{dir + "/TARGET.DTG", dir + "/TARGET.DGX"};
    ms.clear();
    for (int r = 0; r < runs; ++r) {
        std::filesystem::remove(target.table);
        std::filesystem::remove(target.index);
        check(GlossaryTable(target.table).open());
        ms.push_back(timed([&] { checkImport(importFile(file, target, 1), n); }));
    }
    report("glossary_csv_import", n, ms);

    // 100 rows more into the glossary the last run filled.
    std::string small;
    csv::appendHeader(small, glossaryCsvFields());
    for (int i = 0; i < 100; ++i) {
        csv::appendRow(small, {"Added " + std::to_string(i), "", "2026-12-17", text(i)});
    }
    check(writeExportFile(fs, dir + "/small.csv", small));
    ms.clear();
    std::int32_t next = n + 1;
    for (int r = 0; r < runs; ++r) {
        ms.push_back(
            timed([&] { checkImport(importFile(dir + "/small.csv", target, next), 100); }));
        next += 100;
    }
    report("glossary_csv_import_100_into_n", n, ms);
    std::filesystem::remove_all(dir);
    return 0;
}
