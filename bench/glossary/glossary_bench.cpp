// Times the glossary window on a large glossary, through the real view and dialogs, headless:
// the open of a saved glossary up to its list shown, the list fill alone, add, edit and delete
// with their refill, a Find over the glossary texts, and a save with and without deleted
// entries to pack. Each case runs several times (a save once); one line per case with the
// median, the best and the first run:
//   case=glossary_open n=100000 ms=310 min_ms=300 first_ms=330
// Usage: glossary_bench [entries] [runs]   (default 100000 5)
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_find_dlg.h"
#include "glossary/glossary_ids.h"
#include "glossary/glossary_table.h"
#include "glossary/glossary_view.h"
#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "store/record_list_box.h"
#include "when_shown.h"

using namespace ledgerly;
namespace ids = glossary_ids;

namespace {

void report(const char* name, int n, std::vector<long long> ms) {
    const long long first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d ms=%lld min_ms=%lld first_ms=%lld\n", name, n, ms[ms.size() / 2],
                ms.front(), first);
    std::fflush(stdout);
}

void click(QWidget* parent, int id) {
    parent->findChild<QPushButton*>(QString::number(id))->click();
}

// n entries with texts of 200 to 4,000 characters; every 1,000th text holds "needle".
bool makeGlossary(const std::string& path, int n) {
    if (!GlossaryTable(path).open().ok()) {
        return false;
    }
    auto table = engine::Table::open(path);
    if (!table || !table->openIndex(GlossaryTable(path).indexPath())) {
        return false;
    }
    static const char* words[] = {"ledger ", "entry ",  "note ",   "paper ", "review ",
                                  "budget ", "minute ", "agenda ", "draft ", "memo "};
    std::mt19937 random(7);
    std::string text;
    for (int i = 1; i <= n; ++i) {
        const std::size_t length = 200 + random() % 3801;
        text.clear();
        while (text.size() < length) {
            text += words[random() % 10];
        }
        text.resize(length);
        if (i % 1000 == 0) {
            text.replace(length / 2, 6, "needle");
        }
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 1950 + i % 200, 1 + i % 12, 1 + i % 28);
        table->appendStart();
        table->assign(table->field("TITLE"), "Title " + std::to_string(i % 5003));
        table->assign(table->field("SUBJECT"), "Subject " + std::to_string(i % 17));
        table->assign(table->field("THEDATE"), date);
        table->assign(table->field("GLOSSARY"), text);
        table->assignInt(table->field("RECID"), i);
        if (!table->append()) {
            return false;
        }
    }
    return static_cast<bool>(table->close());
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 5;
    ScopedMessageAnswer yes(MessageBox::IdYes);

    const std::string dir = std::filesystem::temp_directory_path().string() + "/glossary_bench_" +
                            std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string saved = dir + "/BENCH.GLS";
    {
        CGlossaryDoc doc;
        if (!doc.onNewDocument()) {
            std::fprintf(stderr, "cannot make a document\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        if (!makeGlossary(doc.workingTablePath(), n)) {
            std::fprintf(stderr, "cannot write the glossary\n");
            return 1;
        }
        report("glossary_build", n, {clock.elapsed()});
        for (int i = 0; i < n; ++i) {
            doc.takeNextRecordId();
        }
        if (!doc.saveDocumentFiles(saved).ok()) {
            std::fprintf(stderr, "cannot save the glossary\n");
            return 1;
        }
    }

    // Open: the document files and the working copy, then the window with its list.
    std::vector<long long> open;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        auto* doc = new CGlossaryDoc;
        if (!doc->onOpenDocument(QString::fromStdString(saved))) {
            std::fprintf(stderr, "cannot open the glossary\n");
            return 1;
        }
        auto* frame = new ChildFrame;
        auto* view = new CGlossary(doc);
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
        open.push_back(clock.elapsed());
        if (view->list()->count() != n) {
            std::fprintf(stderr, "listed %d of %d\n", view->list()->count(), n);
            return 1;
        }
        delete frame;
        delete doc;
    }
    report("glossary_open", n, open);

    auto* doc = new CGlossaryDoc;
    if (!doc->onOpenDocument(QString::fromStdString(saved))) {
        return 1;
    }
    auto* frame = new ChildFrame;
    auto* view = new CGlossary(doc);
    frame->setView(view);
    frame->show();
    std::vector<long long> fill, add, edit, del, find;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        view->onInitialUpdate();
        fill.push_back(clock.elapsed());
    }
    report("glossary_list_fill", n, fill);

    for (int run = 0; run < runs; ++run) {
        // The time the user spends in a dialog is not counted: each clock starts at its button.
        test::whenShown<CGlossaryEntryDlg>([&](CGlossaryEntryDlg* d) {
            d->findChild<QLineEdit*>(QString::number(ids::Title))->setText("Zebra");
            clock.start();
            click(d, 1);
        });
        view->onCommand(ids::Add);
        add.push_back(clock.elapsed());

        test::whenShown<CGlossaryEntryDlg>([&](CGlossaryEntryDlg* d) {
            d->findChild<QLineEdit*>(QString::number(ids::Title))->setText("Aardvark");
            clock.start();
            click(d, 1);
        });
        view->onCommand(ids::Edit);  // the added entry is selected
        edit.push_back(clock.elapsed());

        clock.start();
        view->onCommand(ids::Delete);
        del.push_back(clock.elapsed());
        if (view->list()->count() != n) {
            std::fprintf(stderr, "after delete: listed %d of %d\n", view->list()->count(), n);
            return 1;
        }
    }
    report("glossary_add", n + 1, add);
    report("glossary_edit", n + 1, edit);
    report("glossary_delete", n + 1, del);

    int found = 0;
    for (int run = 0; run < runs; ++run) {
        test::whenShown<CGlossaryFindDlg>([&](CGlossaryFindDlg* d) {
            d->findChild<QLineEdit*>(QString::number(ids::FindText))->setText("needle");
            d->findChild<QCheckBox*>(QString::number(ids::Title))->setChecked(false);
            d->findChild<QCheckBox*>(QString::number(ids::Glossary))->setChecked(true);
            clock.start();
            click(d, 1);
        });
        view->onCommand(ids::Find);
        find.push_back(clock.elapsed());
        found = view->list()->count();
        view->onCommand(ids::ShowList);  // the entire list again for the next run
    }
    report("glossary_find_text", found, find);

    // The deletes above only marked their records: the first save packs the working copy
    // before copying it, the next one copies it alone.
    for (const char* name : {"glossary_save_after_delete", "glossary_save"}) {
        clock.start();
        if (!doc->saveDocumentFiles(dir + "/SAVED.GLS").ok()) {
            std::fprintf(stderr, "cannot save the glossary\n");
            return 1;
        }
        report(name, n, {clock.elapsed()});
    }

    delete frame;
    doc->releaseWorkingCopy();
    delete doc;
    std::filesystem::remove_all(dir);
    return 0;
}
