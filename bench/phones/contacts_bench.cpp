// Times the exchange with address books and spreadsheets over a directory of 10,000 entries:
// the vCard export (built and written), the import of that file into an empty directory, and
// the same for CSV. Each case runs several times; one line per case with the median and best:
//   case=vcard_export n=10000 ms=40 min_ms=38
// Usage: contacts_bench [entries] [runs]   (default 10000 5)
//        contacts_bench FILE.vcf              (imports one file into an empty directory once)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "phone_bench_data.h"
#include "phones/phone_contacts.h"
#include "store/document_files.h"

using namespace ledgerly;

namespace {

// Takes the times by value, so sorting leaves the caller's vector alone; the median is the element
// at size/2, the upper middle for an even count (with 4 runs it is the third fastest), and at
// least one time is needed.
void report(const char* name, int n, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d ms=%.0f min_ms=%.0f\n", name, n, ms[ms.size() / 2], ms.front());
}

// The steady clock is used so a change of the wall clock during a run cannot distort the measured
// milliseconds.
double timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

// One import of a vCard file someone has (a phone's backup with photos, a damaged file).
int importFile(const std::string& path) {
    FileSystem& fs = FileSystem::posix();
    const std::string dir = tempDirectory() + "/contacts_bench_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const TablePair target{dir + "/TARGET.DTP", dir + "/TARGET.DPX"};
    std::uint16_t counter = 0;
    ContactImport result;
    std::string bytes;
    // The read of the file is inside the timed work, so the reported time covers reading as well
    // as importing.
    const double ms = timed([&] {
        if (readWholeFile(fs, path, &bytes, std::size_t{1} << 30).ok()) {
            result = importPhoneVCards(fs, bytes, target, 1, counter);
        }
    });
    // bytes stays 0 when the read fails; skipped is what the import's summary reports as left out.
    std::printf("case=vcard_import_file bytes=%zu n=%ld ms=%.0f skipped=%ld status=%s\n",
                bytes.size(), result.summary.imported, ms, result.summary.skipped(),
                result.status.ok() ? "ok" : result.status.message.c_str());
    std::filesystem::remove_all(dir);
    return result.status.ok() ? 0 : 1;
}

int main(int argc, char** argv) {
    // Any first argument containing ".vcf" anywhere selects the one-file import; anything else is
    // read with atoi as the entry count, so a non-numeric argument gives 0 entries.
    if (argc > 1 && std::string(argv[1]).find(".vcf") != std::string::npos) {
        return importFile(argv[1]);
    }
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string dir = tempDirectory() + "/contacts_bench_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string source = dir + "/SOURCE.DTP";
    if (!makeDirectory(source, n)) {
        std::fprintf(stderr, "could not write %s\n", source.c_str());
        return 1;
    }
    PhoneTable table(source);
    // Identifiers 1 to n, passed to each builder in both of its list arguments.
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 1; i <= n; ++i) {
        ids.push_back(i);
    }
    FileSystem& fs = FileSystem::posix();
    // One counter is shared by every import of both formats and is never reset between them.
    std::uint16_t counter = 0;
    auto check = [](const FileStatus& st) {
        if (!st.ok()) {
            std::fprintf(stderr, "%s\n", st.message.c_str());
            std::exit(1);
        }
    };

    // Each format pairs its builder with its importer, so the one loop below times export then
    // import for vCard and for CSV alike.
    struct Format {
        const char* exportCase;
        const char* importCase;
        const char* file;
        std::function<FileStatus(std::string&)> build;
        std::function<ContactImport(const std::string&, const TablePair&)> import;
    };
    const Format formats[] = {
        {"vcard_export", "vcard_import", "/cards.vcf",
         [&](std::string& out) { return buildPhoneVCards(table, ids, ids, VCardVersion::V4, out); },
         [&](const std::string& bytes, const TablePair& target) {
             return importPhoneVCards(fs, bytes, target, 1, counter);
         }},
        {"csv_export", "csv_import", "/entries.csv",
         [&](std::string& out) { return buildPhoneCsv(table, ids, ids, out); },
         [&](const std::string& bytes, const TablePair& target) {
             const std::string text = csv::decode(bytes);
             // Comma separator, the true flag, and nine columns mapped in order 0 to 8.
             CsvMapping mapping{',', true, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
             return importPhoneCsv(fs, text, mapping, target, 1, counter);
         }},
    };
    for (const Format& f : formats) {
        std::vector<double> exportMs;
        std::string bytes;
        for (int r = 0; r < runs; ++r) {
            exportMs.push_back(timed([&] {
                // Clearing gives each run an empty buffer; the last run's file is the one the
                // imports below read.
                bytes.clear();
                check(f.build(bytes));
                check(writeExportFile(fs, dir + f.file, bytes));
            }));
        }
        report(f.exportCase, n, exportMs);
        std::vector<double> importMs;
        for (int r = 0; r < runs; ++r) {
            // Each run deletes the target pair and opens a new table, so every import starts from
            // an empty directory.
            const TablePair target{dir + "/TARGET.DTP", dir + "/TARGET.DPX"};
            std::filesystem::remove(target.table);
            std::filesystem::remove(target.index);
            check(PhoneTable(target.table).open());
            // The timed work includes reading the file and, for CSV, decoding it; a count other
            // than n stops the program.
            importMs.push_back(timed([&] {
                std::string read;
                check(readWholeFile(fs, dir + f.file, &read, std::size_t{1} << 30));
                const ContactImport result = f.import(read, target);
                check(result.status);
                if (result.summary.imported != n) {
                    std::fprintf(stderr, "%s: %ld of %d imported\n", f.importCase,
                                 result.summary.imported, n);
                    std::exit(1);
                }
            }));
        }
        report(f.importCase, n, importMs);
    }
    // Reached only when every case passed; the exits above leave the directory in place.
    std::filesystem::remove_all(dir);
    return 0;
}
