// Times the telephone window on a large directory: the list fill of the view, add, edit, delete
// and Find, each through the real view and dialogs, headless. phone_list_fill is the view's
// first fill over a table this process has just written: it leaves out start-up, the working
// copy and painting (whole_program_bench times those). Each case runs several times; one line
// per case with the median, the best and the first run; then export in both layouts, import of
// the database export into a new directory and the merge of that directory, once each:
//   case=phone_list_fill n=100000 ms=310 min_ms=300 first_ms=330
// and the working copy an open makes (working_copy...), and a reopen of the saved directory.
// Usage: phone_bench [entries] [runs]   (default 100000 5)
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "phone_bench_data.h"
#include "phones/phone_doc.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_ids.h"
#include "phones/phone_table.h"
#include "phones/phone_view.h"
#include "platform/child_frame.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "store/document_files.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "store/table_copy.h"

using namespace ledgerly;

namespace {

template <typename D>
void whenShown(std::function<void(D*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<D*>(w); d != nullptr && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(d);
                return;
            }
        }
    });
    timer->start();
}

void setText(QWidget* parent, int id, const QString& text) {
    parent->findChild<QLineEdit*>(QString::number(id))->setText(text);
}

void click(QWidget* parent, int id) {
    parent->findChild<QPushButton*>(QString::number(id))->click();
}

void report(const char* name, int n, std::vector<long long> ms) {
    const long long first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d ms=%lld min_ms=%lld first_ms=%lld\n", name, n, ms[ms.size() / 2],
                ms.front(), first);
    std::fflush(stdout);
}

// Runs step five times; reports the median and the first (cold) run in milliseconds.
void repeat(const char* name, int n, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d ms=%.1f first_ms=%.1f min_ms=%.1f\n", name, n, ms[2], first, ms[0]);
    std::fflush(stdout);
}

// The working copy an open makes of a saved directory: the program's copy (header and
// counted records, cloned where the file system can) beside a plain copy of the whole file,
// then the same with a 4 GB hole after the records (a sparse table).
void benchWorkingCopy(CPhoneDoc& doc, int n) {
    const std::string dir = tempDirectory() + "/phone_bench_open";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/BENCH.PHN";
    if (!doc.saveDocumentFiles(path).ok()) {
        std::fprintf(stderr, "cannot save the directory\n");
        return;
    }
    auto cases = [&](const char* program, const char* whole) {
        repeat(program, n, [&] {
            CPhoneDoc opened;
            std::uint16_t counter = 0;
            if (!opened.openDocumentFiles(path, counter).ok()) {
                std::fprintf(stderr, "cannot open the directory\n");
            }
        });
        repeat(whole, n,
               [&] { copyExpanding(FileSystem::posix(), dir + "/BENCH.DTP", dir + "/WHOLE.DTP"); });
    };
    cases("working_copy", "working_copy_whole_file");
    if (::truncate((dir + "/BENCH.DTP").c_str(), off_t{4} << 30) == 0) {
        cases("working_copy_sparse_4gb", "working_copy_sparse_4gb_whole_file");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 5;
    ScopedMessageAnswer yes(MessageBox::IdYes);

    auto* doc = new CPhoneDoc;
    if (!doc->onNewDocument()) {
        std::fprintf(stderr, "cannot make a document\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    if (!makeDirectory(doc->workingTablePath(), n)) {
        std::fprintf(stderr, "cannot write the directory\n");
        return 1;
    }
    report("phone_build", n, {clock.elapsed()});
    for (int i = 0; i < n; ++i) {
        doc->takeNextRecordId();
    }
    benchWorkingCopy(*doc, n);

    auto* frame = new ChildFrame;
    auto* view = new CPhones(doc);
    frame->setView(view);
    frame->show();
    std::vector<long long> fill, add, edit, del, find;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        view->onInitialUpdate();
        fill.push_back(clock.elapsed());
        if (view->list()->count() != n) {
            std::fprintf(stderr, "listed %d of %d\n", view->list()->count(), n);
            return 1;
        }
    }
    report("phone_list_fill", n, fill);
    for (int run = 0; run < runs; ++run) {
        // The time the user spends in a dialog is not counted: each clock starts at its button.
        whenShown<CPhoneEntryDlg>([&](CPhoneEntryDlg* d) {
            setText(d, 1010, "Zelda");
            setText(d, 1011, "Added");
            clock.start();
            click(d, 1013);
        });
        view->onCommand(phone_ids::Add);
        add.push_back(clock.elapsed());

        whenShown<CPhoneEntryDlg>([&](CPhoneEntryDlg* d) {
            setText(d, 1011, "Edited");
            clock.start();
            click(d, 1013);
        });
        view->onCommand(phone_ids::Edit);  // the added entry is selected
        edit.push_back(clock.elapsed());

        clock.start();
        view->onCommand(phone_ids::Delete);
        del.push_back(clock.elapsed());
        if (view->list()->count() != n) {
            std::fprintf(stderr, "after delete: listed %d of %d\n", view->list()->count(), n);
            return 1;
        }
    }
    report("phone_add", n + 1, add);
    report("phone_edit", n + 1, edit);
    report("phone_delete", n + 1, del);
    int found = 0;
    for (int run = 0; run < runs; ++run) {
        whenShown<CPhoneFindDlg>([&](CPhoneFindDlg* d) {
            setText(d, 1043, "jones1");
            d->findChild<QCheckBox*>(QStringLiteral("1011"))->setChecked(true);
            clock.start();
            click(d, 1);
        });
        view->onCommand(phone_ids::Find);
        find.push_back(clock.elapsed());
        found = view->list()->count();
        view->onInitialUpdate();  // the whole list again for the next run
    }
    report("phone_find", found, find);

    // Export, import and merge through the real commands; the clock starts at the dialog's
    // button, the file dialogs answer at once.
    const std::string dir = std::filesystem::temp_directory_path().string() + "/phone_bench_" +
                            std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::vector<QString> answers;
    FileDialog::setAnswerer([&answers](const FileDialog::Request&) {
        QString next = answers.front();
        answers.erase(answers.begin());
        return next;
    });
    auto checkFields = [](QWidget* d, const char* selection) {
        const int boxes[] = {1010, 1011, 1019, 1007, 104, 105, 1022};
        for (int i = 0; i < 7; ++i) {
            d->findChild<QCheckBox*>(QString::number(boxes[i]))->setChecked(selection[i] == '1');
        }
    };
    const int listed = view->list()->count();
    for (bool asText : {true, false}) {
        answers = {QString::fromStdString(dir + (asText ? "/text.txt" : "/data.txt"))};
        whenShown<CPhoneExportDlg>([&](CPhoneExportDlg* d) {
            checkFields(d, "1111100");
            d->findChild<QRadioButton*>(asText ? "1059" : "1060")->setChecked(true);
            clock.start();
            click(d, 1);
        });
        view->onCommand(phone_ids::Export);
        report(asText ? "phone_export_text" : "phone_export_database", listed, {clock.elapsed()});
    }

    answers = {QString::fromStdString(dir + "/data.txt"),
               QString::fromStdString(dir + "/imported.phn")};
    whenShown<CPhoneImportDlg>([&](CPhoneImportDlg* d) {
        checkFields(d, "1111100");
        clock.start();
        click(d, 1);
    });
    view->onCommand(phone_ids::Import);
    report("phone_import", listed, {clock.elapsed()});
    if (PhoneTable(dir + "/imported.DTP").count() != listed) {
        std::fprintf(stderr, "imported %d of %d\n", PhoneTable(dir + "/imported.DTP").count(),
                     listed);
        return 1;
    }

    answers = {QString::fromStdString(dir + "/imported.phn")};
    clock.start();
    view->onCommand(phone_ids::Merge);
    report("phone_merge", listed, {clock.elapsed()});
    if (view->list()->count() != 2 * listed) {
        std::fprintf(stderr, "merged list holds %d\n", view->list()->count());
        return 1;
    }
    FileDialog::setAnswerer({});
    std::filesystem::remove_all(dir);

    // The directory now holds the merged entries too.
    const int savedCount = view->list()->count();

    // Reopen of the saved directory: the copy into the working folder and the check of the
    // next record identifier against every RECID.
    const std::string saved = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/phone_bench_" + std::to_string(::getpid()) + ".PHN";
    if (!doc->saveDocumentFiles(saved).ok()) {
        std::fprintf(stderr, "cannot save the directory\n");
        return 1;
    }
    doc->releaseWorkingCopy();
    CPhoneDoc reopened;
    clock.start();
    const bool reopenedOk = reopened.openDocumentFiles(saved, CListDoc::workingCopyCounter()).ok();
    report("phone_reopen_files", savedCount, {clock.elapsed()});
    if (reopenedOk) {
        auto* reopenedFrame = new ChildFrame;
        auto* reopenedView = new CPhones(&reopened);
        reopenedFrame->setView(reopenedView);
        reopenedFrame->show();
        clock.start();
        reopenedView->onInitialUpdate();
        report("phone_reopen_fill", savedCount, {clock.elapsed()});
        delete reopenedFrame;
    }
    reopened.releaseWorkingCopy();
    for (const char* ext : {".PHN", ".DTP", ".DPX"}) {
        std::remove((saved.substr(0, saved.size() - 4) + ext).c_str());
    }
    if (!reopenedOk) {
        return 1;
    }

    delete frame;
    delete doc;
    return 0;
}
