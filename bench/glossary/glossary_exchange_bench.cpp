// Times the glossary's exchange and printing work on a glossary of 100,000 entries (or the
// count given): export in both layouts of the whole list, import of the database export into a
// new glossary, merge of that glossary into the working copy, and the glossary list of the first
// 1,000 entries into a PDF. Each case runs once and prints one line:
//   case=glossary_export_text n=100000 ms=900
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_exchange.h"
#include "glossary/glossary_printing.h"
#include "glossary/glossary_table.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "store/document_files.h"
#include "store/list_doc.h"

using namespace ledgerly;
using namespace std::chrono;

namespace {

void report(const char* name, long n, const QElapsedTimer& clock) {
    std::printf("case=%s n=%ld ms=%lld\n", name, n, clock.elapsed());
    std::fflush(stdout);
}

int fail(const std::string& what) {
    std::fprintf(stderr, "glossary_exchange_bench: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string dir = tempDirectory() + "/glossary_exchange_bench";
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    FileSystem& fs = FileSystem::posix();

    CGlossaryDoc doc;
    if (!doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok()) {
        return fail("no new document");
    }
    GlossaryTable table(doc.workingTablePath());
    int made = 0;
    FileStatus st = table.appendEach([&](GlossaryEntry& e) {
        if (made == n) {
            return false;
        }
        ++made;
        e.title = "Term " + std::to_string((made * 7919) % n);
        e.subject = "Subject " + std::to_string(made % 97);
        e.date = year{1950 + made % 200} / month{1u + made % 12} / day{1u + made % 28};
        e.glossary =
            "A definition of some length, written over two lines\r\nand then some "
            "more words so the text is about as long as a real entry's " +
            std::to_string(made);
        e.recId = made;
        return true;
    });
    if (!st.ok()) {
        return fail(st.message);
    }
    std::vector<std::int32_t> recIds;
    std::vector<std::int32_t> recNos;
    st = table.fillList(
        [&](std::string, std::int32_t id) {
            recIds.push_back(id);
            return true;
        },
        std::string(), doc.optionString(), {}, &recNos);
    if (!st.ok()) {
        return fail(st.message);
    }

    // Export: the listed entries read, laid out and written.
    for (const bool asText : {true, false}) {
        QElapsedTimer clock;
        clock.start();
        std::string bytes;
        st = buildGlossaryExport(table, recIds, recNos, "1111", asText, bytes);
        if (st.ok()) {
            st = writeExportFile(fs, dir + (asText ? "/text.txt" : "/db.txt"), bytes);
        }
        if (!st.ok()) {
            return fail(st.message);
        }
        report(asText ? "glossary_export_text" : "glossary_export_database", n, clock);
    }

    // Import of the database export into a new glossary.
    {
        QElapsedTimer clock;
        clock.start();
        std::string bytes;
        st = readWholeFile(fs, dir + "/db.txt", &bytes, std::size_t{1} << 30);
        const std::string text = readDosText(bytes);
        GlossaryTable temp(dir + "/DTG0001.DTG");
        ImportCounts counts;
        if (st.ok()) {
            st = importGlossaryText(text, "1111", '\t', '\n', temp, glossaryToday(), counts);
        }
        if (st.ok()) {
            st = saveImportedDocument(
                fs, kGlossaryKind, dir + "/imported.gls",
                importedGlossaryHeader("1.0", static_cast<std::int32_t>(counts.added + 1), 0, 300),
                {temp.dataPath(), temp.indexPath()});
        }
        if (!st.ok() || counts.added != n) {
            return fail("import: " + st.message);
        }
        report("glossary_import", counts.added, clock);
    }

    // Merge of the imported glossary into the working copy.
    {
        QElapsedTimer clock;
        clock.start();
        const MergeResult r = mergeGlossaryDocument(
            fs, dir + "/imported.gls", {doc.workingTablePath(), doc.workingIndexPath()},
            doc.nextRecordId(), CListDoc::workingCopyCounter());
        if (!r.status.ok()) {
            return fail("merge: " + r.status.message);
        }
        report("glossary_merge", r.merged, clock);
    }

    // The glossary list of the first 1,000 listed entries into a PDF.
    {
        const int printed = std::min(n, 1000);
        std::vector<std::int32_t> first(recNos.begin(), recNos.begin() + printed);
        QElapsedTimer clock;
        clock.start();
        GlossaryPrintSettings settings;
        st = glossaryPrintSettings(doc, doc.title(), table, first, settings);
        if (!st.ok()) {
            return fail(st.message);
        }
        GlossaryPrintout printout(std::move(settings));
        const PrintResult result = printToPdf(printout, QString::fromStdString(dir + "/list.pdf"),
                                              PrinterSetup::current());
        if (!result.ok()) {
            return fail(result.error().toStdString());
        }
        report("glossary_print_list_pdf", printed, clock);
    }
    doc.releaseWorkingCopy();
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}
