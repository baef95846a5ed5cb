// The glossary window's Export, Import, Merge and printing commands, driven headless through the
// real window, dialogs and file choosers, on real tables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "command_answers.h"
#include "dialog_driver.h"
#include "glossary/diskette_labels_dlg.h"
#include "glossary/glossary_csv.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_exchange_dlgs.h"
#include "glossary/glossary_find_dlg.h"
#include "glossary/glossary_form.h"
#include "glossary/glossary_ids.h"
#include "glossary/glossary_view.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "store/contact_dialogs.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "store/working_folder.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = glossary_ids;
using namespace std::chrono;
using test::child;
using test::click;
using test::FileAnswers;
using test::PrintToPdf;
using test::whenShown;

// Reads the file's raw bytes with no newline translation; if the file cannot be opened, the stream
// yields nothing and the result is an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files of the working folder (working copies and import tables).
int tempTables() {
    int n = 0;
    std::string folder;
    EXPECT_TRUE(WorkingFolder::current().path(&folder).ok());
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const auto ext = e.path().extension();
        // Only files ending in one of these three extensions count, so other files in the folder
        // do not affect the before/after comparisons.
        n += ext == ".DTG" || ext == ".DGX" || ext == ".TMP" ? 1 : 0;
    }
    return n;
}

// recId is left unset here; each caller assigns it before appending the entry to a table.
GlossaryEntry entry(const char* title, const char* subject, year_month_day date, const char* text) {
    GlossaryEntry e;
    e.title = title;
    e.subject = subject;
    e.date = date;
    e.glossary = text;
    return e;
}

class GlossaryCommandsTest : public ::testing::Test {
protected:
    // The global status counts and list overflow flag are reset so that no state carries over
    // between tests. `unexpected` answers OK to any message box that no narrower
    // ScopedMessageAnswer inside a test takes, and TearDown fails the test once for each such
    // message.
    void SetUp() override {
        statusCounts() = {};
        listOverflowFlag() = false;
        unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
        // The folder is named after the running test, so files written by different tests never
        // mix.
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        doc = std::make_unique<CGlossaryDoc>();
        ASSERT_TRUE(doc->onNewDocument());
        GlossaryTable table(doc->workingTablePath());
        // The entries are appended out of title order (Cedar, Apple, Byte), while the list and the
        // export show them sorted (Apple, Byte, Cedar). Apple's text holds a CRLF, and Byte's date
        // lies in 2150.
        for (GlossaryEntry e : {entry("Cedar", "Trees", year{1990} / May / 2, "Evergreen"),
                                entry("Apple", "Fruit", year{1993} / January / 5, "Red\r\nround"),
                                entry("Byte", "Computing", year{2150} / July / 31, "Eight bits")}) {
            // Ids come from the document's own counter, so later checks of nextRecordId start from
            // what these three took.
            e.recId = doc->takeNextRecordId();
            ASSERT_TRUE(table.append(e).ok());
        }
        frame = new ChildFrame;
        view = new CGlossary(doc.get());
        frame->setView(view);
        frame->show();
        // The view fills its list only in onInitialUpdate, after it has been placed in a shown
        // frame. A count of 3 confirms the table was read.
        view->onInitialUpdate();
        ASSERT_EQ(view->list()->count(), 3);
    }

    void TearDown() override {
        // The frame goes first because the view keeps a raw pointer to the document.
        delete frame;
        doc.reset();
        for (const auto& request : unexpected->asked()) {
            ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        }
    }

    // Returns the texts of every message this answer took, in the order they were asked.
    QStringList messages(const ScopedMessageAnswer& answer) const {
        QStringList out;
        for (const auto& request : answer.asked()) {
            out << request.text;
        }
        return out;
    }

    void find(const QString& text) {
        // The handler has to be registered before the command opens the dialog, because the dialog
        // is modal and is driven from inside onCommand.
        whenShown<CGlossaryFindDlg>([=](CGlossaryFindDlg* d) {
            child<QLineEdit>(d, ids::FindText)->setText(text);
            click(d, 1);
        });
        view->onCommand(ids::Find);
    }

    // The chooser is answered with out.txt and radio 1060 is checked. The default name is the
    // first word of the title's first 8 characters: "My Glossary" gives "My Gloss", then "My.txt".
    std::string exportDatabase() {
        const std::string out = dir + "/out.txt";
        FileAnswers files({QString::fromStdString(out)});
        whenShown<CGlossaryExportDlg>([](CGlossaryExportDlg* d) {
            child<QRadioButton>(d, 1060)->setChecked(true);
            click(d, 1);
        });
        view->onCommand(ids::Export);
        EXPECT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(files.asked[0].caption, "Export to:");
        EXPECT_EQ(files.asked[0].initialPath, doc->title().left(8).section(' ', 0, 0) + ".txt");
        return slurp(out);
    }

    std::unique_ptr<ScopedMessageAnswer> unexpected;
    std::string dir;
    std::unique_ptr<CGlossaryDoc> doc;
    ChildFrame* frame = nullptr;
    CGlossary* view = nullptr;
};

TEST_F(GlossaryCommandsTest, ExportWritesWhatTheListShows) {
    // Fields are title, subject, month, day, year and text, separated by tabs. Apple's CRLF is
    // written as two spaces, and the lines are in title order, not table order.
    const std::string all =
        "Apple\tFruit\t1\t5\t1993\tRed  round\r\n"
        "Byte\tComputing\t7\t31\t2150\tEight bits\r\n"
        "Cedar\tTrees\t5\t2\t1990\tEvergreen\r\n";
    EXPECT_EQ(exportDatabase(), all);

    // "BYTE" still finds "Byte", so Find ignores case, and Export then writes only the found
    // entry.
    find("BYTE");
    EXPECT_EQ(exportDatabase(), "Byte\tComputing\t7\t31\t2150\tEight bits\r\n");

    // A failed Find restores the whole list, and the whole list is exported.
    {
        ScopedMessageAnswer ok(MessageBox::IdOk);
        find("NOTHING");
        EXPECT_EQ(messages(ok), QStringList{"Could not find NOTHING"});
    }
    EXPECT_EQ(exportDatabase(), all);
    // Exporting and finding never mark the document modified.
    EXPECT_FALSE(doc->isModified());
}

TEST_F(GlossaryCommandsTest, ImportBuildsANewGlossaryAndCancelLeavesNoTables) {
    // Line by line: Dune is valid, then comes an empty line, Earth's month 13 and day 40 are no
    // date, and Fig has only three fields. The fields are month;day;year, so "6;1;1965" is June 1,
    // 1965.
    std::ofstream(dir + "/in.txt", std::ios::binary)
        << "Dune;Books;6;1;1965\r\n\r\nEarth;Planets;13;40;93\r\nFig;Fruit;2\r\n";
    auto runImport = [&](const QString& target) {
        // The edit box 1066 starts hidden; clicking radio 1065 makes it usable, and ";" is typed
        // into it.
        whenShown<CGlossaryImportDlg>([](CGlossaryImportDlg* d) {
            auto* other = child<QLineEdit>(d, 1066);
            EXPECT_TRUE(other->isHidden());
            child<QRadioButton>(d, 1065)->click();
            other->setText(";");
            child<QCheckBox>(d, 1008)->setChecked(false);
            click(d, 1);
        });
        FileAnswers files({QString::fromStdString(dir + "/in.txt"), target});
        view->onCommand(ids::Import);
        return files.asked;
    };
    const int before = tempTables();
    // An empty answer to the second chooser cancels the save; the table count must stay the same,
    // so the cancelled import deletes whatever it built.
    const auto asked = runImport(QString());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "Select File to Import:");
    EXPECT_EQ(asked[1].caption, "Save Imported File To:");
    EXPECT_EQ(asked[1].initialPath, "glosstmp.gls");
    EXPECT_EQ(tempTables(), before);

    ScopedMessageAnswer ok(MessageBox::IdOk);
    runImport(QString::fromStdString(dir + "/new.gls"));
    // Fig lacks its fields; Earth's date 13/40/93 is no day: both are bad, and counted.
    EXPECT_EQ(messages(ok), QStringList{"There were      3 records imported.\nThere were      2 "
                                        "bad records."});
    EXPECT_EQ(tempTables(), before);
    EXPECT_EQ(view->list()->count(), 3);  // the open glossary is not changed
    EXPECT_FALSE(doc->isModified());

    CGlossaryDoc imported;
    std::uint16_t counter = 100;
    ASSERT_TRUE(imported.openDocumentFiles(dir + "/new.gls", counter).ok());
    // Three records were numbered (1 to 3), so the next id is 4.
    EXPECT_EQ(imported.nextRecordId(), 4);
    GlossaryEntry dune;
    EXPECT_GT(GlossaryTable(imported, "new.gls").findById(dune, 1), 0);
    EXPECT_EQ(dune.date, year{1965} / June / 1);  // kept, not raised to 1970
    GlossaryEntry earth;
    EXPECT_GT(GlossaryTable(imported, "new.gls").findById(earth, 2), 0);
    EXPECT_EQ(earth.subject, "Planets");
    // Earth's bad date is replaced with today's date, yet Earth is still imported and its subject
    // is kept.
    EXPECT_EQ(earth.date, glossaryToday());
    imported.releaseWorkingCopy();
}

TEST_F(GlossaryCommandsTest, MergeNumbersFromTheNextIdAndResetsTheFind) {
    // The entries to merge go into OTHER.DTG with their own ids 1 to 3. other.gls is a one-byte
    // file that only has to exist under the chosen name.
    GlossaryTable other(dir + "/OTHER.DTG");
    std::int32_t id = 1;
    for (const char* title : {"Dune", "Earth", "Fig"}) {
        GlossaryEntry e = entry(title, "", year{2000} / March / 3, "");
        e.recId = id++;
        ASSERT_TRUE(other.append(e).ok());
    }
    std::ofstream(dir + "/other.gls") << "x";
    // The counter is raised to 10, so the merged entries become 10, 11 and 12 whatever ids they
    // carried.
    while (doc->nextRecordId() < 10) {
        doc->takeNextRecordId();
    }
    find("BYTE");
    ASSERT_EQ(view->list()->count(), 1);

    FileAnswers files({QString::fromStdString(dir + "/other.gls")});
    view->onCommand(ids::Merge);
    EXPECT_EQ(files.asked[0].caption, "Select file to merge:");
    // Merge drops the one-entry find: 3 old entries plus 3 merged ones show as 6, with the found
    // count and find text cleared.
    EXPECT_EQ(view->list()->count(), 6);
    EXPECT_EQ(view->foundCount(), 0);
    EXPECT_TRUE(view->findSettings().text.empty());
    EXPECT_EQ(doc->nextRecordId(), 13);
    GlossaryEntry fig;
    EXPECT_GT(GlossaryTable(doc->workingTablePath()).findById(fig, 12), 0);
    EXPECT_EQ(fig.title, "Fig");
    EXPECT_TRUE(doc->isModified());

    ScopedMessageAnswer ok(MessageBox::IdOk);
    // A name without .GLS is refused before anything is read, so the list and the counter stay
    // unchanged.
    FileAnswers wrong({QString::fromStdString(dir + "/other.txt")});
    view->onCommand(ids::Merge);
    EXPECT_EQ(messages(ok), QStringList{"Must add extension .GLS to file name."});
    EXPECT_EQ(view->list()->count(), 6);
    EXPECT_EQ(doc->nextRecordId(), 13);
}

TEST_F(GlossaryCommandsTest, CsvExportWritesTheFoundEntriesAndImportAddsThemThroughTheDialog) {
    find("BYTE");
    ASSERT_EQ(view->list()->count(), 1);
    const std::string out = dir + "/found.csv";
    {
        FileAnswers files({QString::fromStdString(out)});
        view->onCommand(ids::ExportCsv);
        EXPECT_EQ(files.asked[0].caption, "Export CSV to:");
        // Unlike the tab Export, the CSV default name keeps all 8 title characters, spaces
        // included.
        EXPECT_EQ(files.asked[0].initialPath, doc->title().left(8) + ".csv");
    }
    EXPECT_EQ(slurp(out),
              "Title,Subject,Date,Glossary\r\nByte,Computing,2150-07-31,Eight bits\r\n");
    std::ofstream(out, std::ios::app) << "Dune,,30/01/2001,\r\n,,,\r\nEarth,,,\"one\r\ntwo\"\r\n";

    const std::int32_t next = doc->nextRecordId();
    whenShown<CsvMappingDlg>([](CsvMappingDlg* d) {
        // The dialog guesses the third column's field from the header row written by the export.
        EXPECT_EQ(child<QComboBox>(d, contact_ids::FirstColumn + 2)->currentText(), "Date");
        click(d, 1);
    });
    ScopedMessageAnswer ok(MessageBox::IdOk);
    FileAnswers files({QString::fromStdString(out)});
    view->onCommand(ids::ImportCsv);
    EXPECT_EQ(files.asked[0].caption, "Select CSV File to Import:");
    EXPECT_EQ(messages(ok),
              QStringList{"2 entries imported, 1 skipped\n1 skipped: the date is not a date from "
                          "1900 to 2199 written YYYY-MM-DD or MM/DD/YYYY (at line 3)."});
    // The 3 entries plus Byte re-imported and Earth make 5. Earth is numbered second, so its id is
    // next + 1.
    EXPECT_EQ(view->list()->count(), 5);
    EXPECT_EQ(view->foundCount(), 0);
    EXPECT_EQ(doc->nextRecordId(), next + 2);
    EXPECT_TRUE(doc->isModified());
    GlossaryEntry earth;
    EXPECT_GT(GlossaryTable(doc->workingTablePath()).findById(earth, next + 1), 0);
    EXPECT_EQ(earth.glossary, "one\r\ntwo");
    EXPECT_EQ(earth.date, glossaryToday());
}

TEST_F(GlossaryCommandsTest, PrintKindsAreRememberedAndSelectedItemPrintsOneLabel) {
    {
        PrintToPdf pdf(QString::fromStdString(dir + "/list.pdf"));
        // Printing the whole glossary stores kPrintList in the document header, which marks the
        // document modified.
        view->onCommand(ids::PrintGlossary);
        EXPECT_EQ(pdf.asked, 1);
        const QString text = pdf.text();
        for (const char* shown : {"Title:", "Apple", "Tuesday, January 05, 1993", "round",
                                  "Friday, July 31, 2150", "Cedar"}) {
            EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
        }
    }
    EXPECT_EQ(doc->header().printKind, GlossaryDocHeader::kPrintList);
    EXPECT_TRUE(doc->isModified());

    // Diskette labels for the selected entry only, left-aligned, and Cancel prints nothing.
    view->list()->setCurrentRow(1);
    const GlossaryDocHeader before = doc->header();
    {
        PrintToPdf pdf(QString::fromStdString(dir + "/none.pdf"));
        // Button 2 cancels the dialog, so no printer is asked for and the header stays equal to
        // the saved copy.
        whenShown<CDisketteLabelsDlg>([](CDisketteLabelsDlg* d) { click(d, 2); });
        view->onCommand(ids::DisketteLabels);
        EXPECT_EQ(pdf.asked, 0);
        EXPECT_EQ(doc->header(), before);
    }
    {
        PrintToPdf pdf(QString::fromStdString(dir + "/one.pdf"));
        whenShown<CDisketteLabelsDlg>([](CDisketteLabelsDlg* d) {
            // Radios 1055 and 1058 select printing the selected item only, left-aligned, so only
            // Byte's label, with its date as 07/31/2150, appears.
            child<QRadioButton>(d, 1055)->setChecked(true);
            child<QRadioButton>(d, 1058)->setChecked(true);
            click(d, 1);
        });
        view->onCommand(ids::DisketteLabels);
        ASSERT_EQ(pdf.asked, 1);
        const QString text = pdf.text();
        EXPECT_TRUE(text.contains("Byte")) << text.toStdString();
        EXPECT_TRUE(text.contains("07/31/2150")) << text.toStdString();
        EXPECT_FALSE(text.contains("Apple") || text.contains("Cedar")) << text.toStdString();
    }
    EXPECT_EQ(doc->header().printKind, GlossaryDocHeader::kPrintLabels);
    EXPECT_EQ(doc->header().labelOutput, GlossaryDocHeader::kSelectedItem);
    // The label settings also reach the option string, and the view's copy matches the document's.
    EXPECT_EQ(doc->optionString()[2], '0');
    EXPECT_EQ(view->options()[2], '0');

    // "Print..." runs the labels dialog again while labels were printed last.
    {
        PrintToPdf pdf(QString::fromStdString(dir + "/again.pdf"));
        bool asked = false;
        whenShown<CDisketteLabelsDlg>([&asked](CDisketteLabelsDlg* d) {
            asked = true;
            click(d, 2);
        });
        // The form's Print button picks the dialog from the last print kind, so it opens the
        // labels dialog.
        view->form()->button(ids::PrintButton)->click();
        EXPECT_TRUE(asked);
        EXPECT_EQ(pdf.asked, 0);
    }
}

TEST_F(GlossaryCommandsTest, ACancelledGlossaryPrintLeavesTheDocumentAsItWas) {
    // The kind is changed directly, then the modified flag is cleared, so that any later change of
    // state can only come from the print command.
    doc->header().printKind = GlossaryDocHeader::kPrintLabels;
    doc->setModified(false);
    test::CancelPrint cancel;
    view->onCommand(ids::PrintGlossary);
    // The print is cancelled at the printer step, after the command has asked once, and neither
    // the kind nor the modified flag changes.
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_EQ(doc->header().printKind, GlossaryDocHeader::kPrintLabels);
    EXPECT_FALSE(doc->isModified());
}

// Every change of an opened glossary goes to its working copy, made by the change itself: the
// glossary's files keep their bytes until Save.
TEST_F(GlossaryCommandsTest, EveryChangeOfAnOpenedGlossaryLeavesItsFilesAloneUntilSave) {
    const std::string path = dir + "/G.GLS";
    // Saving to G.GLS also writes G.DTG beside it, which the final check reads.
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    GlossaryEntry dune = entry("Dune", "", year{2000} / March / 3, "");
    dune.recId = 1;
    ASSERT_TRUE(GlossaryTable(dir + "/OTHER.DTG").append(dune).ok());
    std::ofstream(dir + "/other.gls") << "x";
    std::ofstream(dir + "/in.csv") << "Title,Subject,Date,Glossary\r\nZebra,,2001-01-30,\r\n";
    // Takes a snapshot of every file in the folder, keyed by file name. This includes OTHER.DTG,
    // other.gls and in.csv, so merge and import must leave their sources untouched too.
    auto files = [this] {
        std::map<std::string, std::string> bytes;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            bytes[e.path().filename().string()] = slurp(e.path().string());
        }
        return bytes;
    };
    const auto saved = files();
    auto reopen = [&] {
        // The old frame and view go before the document is replaced, because the view points at
        // it.
        delete frame;
        doc = std::make_unique<CGlossaryDoc>();
        ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
        frame = new ChildFrame;
        view = new CGlossary(doc.get());
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
    };
    auto selectFirst = [this] {
        // Both the current row and the selection model are set, so Edit and Delete find entry 0
        // whichever of the two they read.
        view->list()->setCurrentRow(0);
        view->list()->selectionModel()->select(view->list()->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect);
    };
    auto retitle = [](CGlossaryEntryDlg* d) {
        child<QLineEdit>(d, ids::Title)->setText("Zebra");
        click(d, 1);
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"add",
         [&] {
             whenShown<CGlossaryEntryDlg>(retitle);
             view->onCommand(ids::Add);
         }},
        {"edit",
         [&] {
             selectFirst();
             whenShown<CGlossaryEntryDlg>(retitle);
             view->onCommand(ids::Edit);
         }},
        {"delete",
         [&] {
             selectFirst();
             // Yes answers Delete's confirmation.
             ScopedMessageAnswer yes(MessageBox::IdYes);
             view->onCommand(ids::Delete);
         }},
        {"merge",
         [&] {
             FileAnswers in({QString::fromStdString(dir + "/other.gls")});
             view->onCommand(ids::Merge);
         }},
        {"CSV import", [&] {
             // Accepting the guessed mapping imports the single Zebra row.
             whenShown<CsvMappingDlg>([](CsvMappingDlg* d) { click(d, 1); });
             ScopedMessageAnswer ok(MessageBox::IdOk);
             FileAnswers in({QString::fromStdString(dir + "/in.csv")});
             view->onCommand(ids::ImportCsv);
         }}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Each change starts from a freshly opened document, which must share the saved files
        // until something changes.
        reopen();
        ASSERT_TRUE(doc->isShared());
        const int before = view->list()->count();
        const QString first = view->list()->itemText(0);
        change();
        EXPECT_FALSE(doc->isShared());
        // A change shows either as a different count (add, delete, merge, import) or as a new
        // first item (edit).
        EXPECT_TRUE(view->list()->count() != before || view->list()->itemText(0) != first);
        EXPECT_TRUE(files() == saved);
    }
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    // Only Save writes the accumulated working copy back, so G.DTG then differs from the snapshot.
    EXPECT_NE(slurp(dir + "/G.DTG"), saved.at("G.DTG"));
}

}  // namespace
}  // namespace ledgerly
