// The glossary window driven headless: real view, real dialogs, real tables on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "dialog_driver.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_find_dlg.h"
#include "glossary/glossary_form.h"
#include "glossary/glossary_ids.h"
#include "glossary/glossary_prefs_dlg.h"
#include "glossary/glossary_view.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = glossary_ids;
using namespace std::chrono;
using test::child;
using test::click;
using test::whenShown;

// The values typed into the entry dialog by `add`. The date defaults to 12/17/2026, which applies
// when a test gives only title, subject and text, as the refused add of the foreign-table test
// does.
struct Typed {
    QString title, subject, text;
    int year = 2026, month = 12, day = 17;
};

// Sets each dialog control by its id. The year is chosen by finding its text among the offered
// years, so a year outside the list gives index -1. Month and day are zero-based combo indexes, so
// month 1 and day 5 select indexes 0 and 4.
void fillEntry(CGlossaryEntryDlg* d, const Typed& t) {
    child<QLineEdit>(d, ids::Title)->setText(t.title);
    child<QLineEdit>(d, ids::EntrySubject)->setText(t.subject);
    child<QPlainTextEdit>(d, ids::Glossary)->setPlainText(t.text);
    auto* year = child<QComboBox>(d, ids::Year);
    year->setCurrentIndex(year->findText(QString::number(t.year)));
    child<QComboBox>(d, ids::Month)->setCurrentIndex(t.month - 1);
    child<QComboBox>(d, ids::Day)->setCurrentIndex(t.day - 1);
}

// Each test starts from a new document shown in its own frame. Every message box is answered
// through `unexpected`, and TearDown fails the test for any message still recorded there. Tests
// that expect messages therefore replace `unexpected` with a fresh answer as their last step.
class GlossaryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These counters and flags are shared globals, so they are reset here to keep one test's
        // fill, overflow or working-copy numbering from leaking into the next.
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        // Any message box shown from here on is answered OK and recorded, rather than waiting for
        // a user.
        unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
        doc = new CGlossaryDoc;
        // An ASSERT in SetUp only leaves SetUp, so a document that cannot start skips `open()`,
        // and the test body runs with a null view.
        ASSERT_TRUE(doc->onNewDocument());
        open();
    }

    void TearDown() override {
        // The frame is deleted before the document because the view was built on the document.
        closeView();
        delete doc;
        for (const auto& request : unexpected->asked()) {
            ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        }
        unexpected.reset();
    }

    // The order matters. The view is built on the document and placed in the frame, the frame is
    // shown, and only then does `onInitialUpdate` fill the list. This is reused after a reopen and
    // after the working table is replaced.
    void open() {
        frame = new ChildFrame;
        view = new CGlossary(doc);
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
    }

    // Only the frame is deleted; the view pointer is just cleared, because the view goes with the
    // frame that holds it.
    void closeView() {
        delete frame;
        frame = nullptr;
        view = nullptr;
    }

    RecordListBox* list() const { return view->list(); }

    // Returns the list's row texts in display order, so tests check sorting and contents with one
    // comparison.
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) {
            out << list()->itemText(i);
        }
        return out;
    }

    // `whenShown` must be registered before the command, because the modal dialog opens and is
    // handled inside `onCommand`. Button 1 accepts the dialog, as the `exec() == Accepted` check
    // in the entry-dialog test shows.
    void add(const Typed& t) {
        whenShown<CGlossaryEntryDlg>([t](CGlossaryEntryDlg* d) {
            fillEntry(d, t);
            click(d, 1);
        });
        view->onCommand(ids::Add);
    }

    // The row is found by its exact text. If it is missing, the ASSERT leaves this helper and
    // marks the test failed, but the test body keeps running. Both the current row and the
    // selection model are set.
    void select(const QString& line) {
        const int row = lines().indexOf(line);
        ASSERT_GE(row, 0) << line.toStdString();
        list()->setCurrentRow(row);
        list()->selectionModel()->select(list()->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect);
    }

    QString selected() const { return list()->itemText(list()->currentRow()); }
    QString shownText(int id) const { return child<QLineEdit>(view->form(), id)->text(); }
    // A form button counts as shown when it is not hidden; its enabled state is not looked at.
    bool shown(int id) const { return !view->form()->button(id)->isHidden(); }

    // The EXPECT makes sure the view handles the command id at all. Otherwise a `false` from an
    // unhandled id would pass as "disabled".
    bool enabled(int id) {
        CommandState state;
        EXPECT_TRUE(view->onUpdateCommand(id, state)) << id;
        return state.enabled;
    }

    // `fields` is a four-character mask in the order title, subject, date, glossary; a '1' checks
    // that box. For example, "0010" searches the date only. The mask must hold at least four
    // characters.
    void find(const QString& text, const QString& fields, bool matchCase = false) {
        whenShown<CGlossaryFindDlg>([=](CGlossaryFindDlg* d) {
            child<QLineEdit>(d, ids::FindText)->setText(text);
            const int boxes[] = {ids::Title, ids::Subject, ids::Date, ids::Glossary};
            for (int i = 0; i < 4; ++i) {
                child<QCheckBox>(d, boxes[i])->setChecked(fields[i] == '1');
            }
            child<QCheckBox>(d, ids::MatchCase)->setChecked(matchCase);
            click(d, 1);
        });
        view->onCommand(ids::Find);
    }

    // Catches every message not caught by a narrower answer; TearDown requires it to be empty.
    std::unique_ptr<ScopedMessageAnswer> unexpected;
    CGlossaryDoc* doc = nullptr;
    ChildFrame* frame = nullptr;
    CGlossary* view = nullptr;
};

// With an empty list, the buttons and Export that need entries are hidden or disabled.
TEST_F(GlossaryViewTest, AddEditAndDeleteKeepListStatusAndButtonsInStep) {
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(shown(ids::DeleteButton));
    EXPECT_FALSE(shown(ids::FindButton));
    EXPECT_FALSE(enabled(ids::Export));

    add({"pear", "fruit", "Sweet.\nJuicy.", 1993, 1, 5});
    add({"apple", "Tree", "", 2026, 12, 17});
    // Rows read "Title Subject MM/DD/YYYY" with first letters raised, sorted by title: "apple"
    // sorts before "pear" whatever order they were added in.
    EXPECT_EQ(lines(), QStringList({"Apple Tree 12/17/2026", "Pear Fruit 01/05/1993"}));
    // The entry just added is selected and shown.
    EXPECT_EQ(selected(), "Apple Tree 12/17/2026");
    EXPECT_EQ(shownText(ids::Date), "Thursday, December 17, 2026");
    // Records got ids 1 and 2 in the order they were added, so the next id is 3, and Pear, now in
    // row 1, keeps id 1.
    EXPECT_EQ(doc->nextRecordId(), 3);
    EXPECT_EQ(list()->itemRecId(1), 1);
    // The two counts are the entries in the file and the entries in the list; both are 2 here.
    EXPECT_EQ(statusCounts(), (StatusCounts{2, 2}));
    EXPECT_TRUE(doc->isModified());
    EXPECT_TRUE(shown(ids::DeleteButton) && shown(ids::PrintButton) && shown(ids::FindButton));
    EXPECT_FALSE(shown(ids::ListButton));
    EXPECT_TRUE(enabled(ids::Export) && enabled(cmd::FilePrint) && enabled(ids::PrintGlossary));

    select("Pear Fruit 01/05/1993");
    EXPECT_EQ(shownText(ids::Title), "Pear");
    EXPECT_EQ(shownText(ids::Date), "Tuesday, January 05, 1993");
    EXPECT_EQ(child<QPlainTextEdit>(view->form(), ids::Glossary)->toPlainText(), "Sweet.\nJuicy.");

    // Editing moves the line where its new title sorts.
    whenShown<CGlossaryEntryDlg>([](CGlossaryEntryDlg* d) {
        EXPECT_EQ(child<QLineEdit>(d, ids::Title)->text(), "Pear");
        EXPECT_EQ(child<QComboBox>(d, ids::Year)->currentText(), "1993");
        EXPECT_EQ(child<QPlainTextEdit>(d, ids::Glossary)->toPlainText(), "Sweet.\nJuicy.");
        child<QLineEdit>(d, ids::Title)->setText("Aardvark");
        click(d, 1);
    });
    view->onCommand(ids::Edit);
    EXPECT_EQ(lines(), QStringList({"Aardvark Fruit 01/05/1993", "Apple Tree 12/17/2026"}));
    EXPECT_EQ(selected(), "Aardvark Fruit 01/05/1993");
    // The record moved from row 1 to row 0 but keeps its id, so editing rewrites the record rather
    // than adding a new one.
    EXPECT_EQ(list()->itemRecId(0), 1);

    // Confirmation boxes also go through `unexpected`, so answering Yes here lets the deletes
    // proceed.
    unexpected->setReply(MessageBox::IdYes);
    view->onCommand(ids::Delete);
    ASSERT_EQ(unexpected->asked().size(), 1u);
    EXPECT_EQ(unexpected->asked()[0].text,
              "Are you sure you want to delete \nAardvark Fruit 01/05/1993\nThis action is "
              "undoable.");
    // After the first delete the remaining line is selected, so this delete, again answered Yes,
    // empties the list.
    view->onCommand(ids::Delete);  // the next line, selected after the first delete
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(statusCounts(), (StatusCounts{0, 0}));
    EXPECT_FALSE(shown(ids::DeleteButton) || shown(ids::PrintButton) || shown(ids::FindButton) ||
                 shown(ids::ListButton));
    EXPECT_FALSE(enabled(ids::Export) || enabled(cmd::FilePrint) || enabled(ids::Delete));

    // With nothing selected, Delete shows a notice instead of the confirmation.
    view->onCommand(ids::Delete);
    EXPECT_EQ(unexpected->asked().back().text, "Select an item to delete and try again.");
    // A fresh answer object, so TearDown sees no recorded messages.
    unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
}

// A list capacity of 2 against three entries forces the fill to stop partway through.
TEST_F(GlossaryViewTest, FullListStopsTheFillWithOneMessageAndKeepsTheFirstLines) {
    for (const char* title : {"cherry", "apple", "banana"}) {
        add({title, "fruit", "", 2001, 2, 3});
    }
    list()->setCapacity(2);
    // The overflow message is expected, so this narrower answer catches it and `unexpected` stays
    // empty.
    ScopedMessageAnswer ok(MessageBox::IdOk);
    view->onCommand(ids::ShowList);  // a refill of everything
    // The fill keeps sort order and stops at capacity: Apple and Banana are listed, Cherry is not.
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 02/03/2001", "Banana Fruit 02/03/2001"}));
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text,
              "List ran out of memory.\nUse the Find command to retrieve the data.");
    EXPECT_TRUE(listOverflowFlag());
    // After an overflow the find settings have beginning-of-word set.
    EXPECT_TRUE(view->findSettings().beginningOfWord);
    // Three entries are in the file but only two fit the list.
    EXPECT_EQ(statusCounts(), (StatusCounts{3, 2}));  // in the file, in the list
}

TEST_F(GlossaryViewTest, FindShowsMatchesKeepsUpperCaseAndReportsMisses) {
    add({"apple", "Fruit", "red", 1993, 1, 5});
    add({"Pineapple", "Fruit", "", 1994, 2, 1});
    add({"Walnut", "Tree", "", 1993, 1, 5});

    // A title search for "apple" is a substring match without regard to case. It finds "apple" and
    // "Pineapple" but not Walnut. The stored search text is upper-cased.
    find("apple", "1000");
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 01/05/1993", "Pineapple Fruit 02/01/1994"}));
    EXPECT_EQ(view->findSettings().text, "APPLE");
    EXPECT_EQ(selected(), "Apple Fruit 01/05/1993");
    EXPECT_EQ(shownText(ids::Title), "Apple");
    EXPECT_TRUE(shown(ids::ListButton));
    EXPECT_EQ(view->form()->button(ids::ListButton)->text(), "Show Entire List");
    EXPECT_EQ(statusCounts(), (StatusCounts{3, 2}));

    // An entry added while the found part is shown goes to the table, not to the list.
    add({"Kiwi", "Fruit", "", 1995, 3, 3});
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(statusCounts(), (StatusCounts{4, 2}));
    // An edit that no longer matches leaves the found part.
    select("Pineapple Fruit 02/01/1994");
    whenShown<CGlossaryEntryDlg>([](CGlossaryEntryDlg* d) {
        child<QLineEdit>(d, ids::Title)->setText("Pine");
        click(d, 1);
    });
    // "Pine" no longer contains APPLE, so the edited entry leaves the found list and one line
    // remains.
    view->onCommand(ids::Edit);
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 01/05/1993"}));

    // ShowList toggles between the whole table (4 lines, button reads "Show Partial List") and the
    // found part, now just Apple.
    view->onCommand(ids::ShowList);
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(view->form()->button(ids::ListButton)->text(), "Show Partial List");
    view->onCommand(ids::ShowList);
    EXPECT_EQ(lines().size(), 1);

    // The date as the list shows it, or with the two-digit year it stood for.
    find("01/05/1993", "0010");
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 01/05/1993", "Walnut Tree 01/05/1993"}));
    find("01/05/93", "0010");
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 01/05/1993", "Walnut Tree 01/05/1993"}));

    // On a miss, the notice names the upper-cased text, the whole list returns, and the toggle
    // button and ShowList are gone.
    find("plum", "1111");
    ASSERT_EQ(unexpected->asked().size(), 1u);
    EXPECT_EQ(unexpected->asked()[0].text, "Could not find PLUM");
    EXPECT_EQ(lines().size(), 4);
    EXPECT_FALSE(shown(ids::ListButton));
    EXPECT_FALSE(enabled(ids::ShowList));
    // The next Find opens with the search as it was made.
    whenShown<CGlossaryFindDlg>([](CGlossaryFindDlg* d) {
        EXPECT_EQ(child<QLineEdit>(d, ids::FindText)->text(), "PLUM");
        EXPECT_TRUE(child<QCheckBox>(d, ids::Glossary)->isChecked());
        click(d, 2);
    });
    view->onCommand(ids::Find);
    unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
}

TEST_F(GlossaryViewTest, FindDialogStaysOpenWithoutTextOrField) {
    add({"Apple", "Fruit", "", 1993, 1, 5});
    whenShown<CGlossaryFindDlg>([this](CGlossaryFindDlg* d) {
        // With empty text, the accept button keeps the dialog open and shows no message.
        click(d, 1);  // no text: nothing happens
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(unexpected->asked().empty());
        // With Title cleared, no search field is left checked, so accepting keeps the dialog open
        // and shows the field notice.
        child<QLineEdit>(d, ids::FindText)->setText("a'b\"c[d]");
        child<QCheckBox>(d, ids::Title)->setChecked(false);
        click(d, 1);
        EXPECT_TRUE(d->isVisible());
        child<QCheckBox>(d, ids::Title)->setChecked(true);
        click(d, 1);
    });
    view->onCommand(ids::Find);
    ASSERT_EQ(unexpected->asked().size(), 2u);
    EXPECT_EQ(unexpected->asked()[0].text, "Select a search field and try again.");
    // Quotes of every kind stay inside the literal: a plain miss, no broken expression.
    EXPECT_EQ(unexpected->asked()[1].text, "Could not find A'B\"C[D]");
    unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
}

// The three dates are chosen so that title order and date order differ.
TEST_F(GlossaryViewTest, PreferencesReorderTheListAndGoToTheDocument) {
    add({"Old", "A", "", 1990, 6, 1});
    add({"New", "B", "", 2026, 1, 2});
    add({"Mid", "C", "", 2000, 2, 29});
    whenShown<CGlossaryPrefsDlg>([](CGlossaryPrefsDlg* d) {
        // These ids are the radio buttons checked by default; the test switches each group to its
        // other id.
        EXPECT_TRUE(child<QRadioButton>(d, 1088)->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, 1050)->isChecked());
        child<QRadioButton>(d, 1090)->setChecked(true);
        child<QRadioButton>(d, 1051)->setChecked(true);
        click(d, 1);
    });
    view->onCommand(ids::PreferencesKey);
    // The chosen preferences are saved in the document's option string.
    EXPECT_EQ(doc->optionString(), "2000000000");
    // The list is rebuilt with the date first and the newest date first. The form is cleared, so
    // no entry is shown.
    EXPECT_EQ(lines(), QStringList({"01/02/2026 New B", "02/29/2000 Mid C", "06/01/1990 Old A"}));
    EXPECT_EQ(shownText(ids::Title), "");
}

TEST_F(GlossaryViewTest, EntryDialogClampsDaysAndOffersEveryYear) {
    whenShown<CGlossaryEntryDlg>([](CGlossaryEntryDlg* d) {
        auto* year = child<QComboBox>(d, ids::Year);
        auto* month = child<QComboBox>(d, ids::Month);
        auto* day = child<QComboBox>(d, ids::Day);
        // The year combo runs from 1900 to 2199.
        EXPECT_EQ(year->itemText(0), "1900");
        EXPECT_EQ(year->itemText(year->count() - 1), "2199");
        // Add mode opens on today.
        EXPECT_EQ(year->currentText(), "2031");
        EXPECT_EQ(month->currentText(), "March");
        EXPECT_EQ(day->currentText(), "4");
        // January 30 is picked, then the month is switched to February. The day falls to
        // February's last day: 29 in 1992, 1996 and 2000; 28 in 2100, a century year not divisible
        // by 400, and in 2026.
        const std::pair<const char*, const char*> february[] = {
            {"1992", "29"}, {"1996", "29"}, {"2000", "29"}, {"2100", "28"}, {"2026", "28"}};
        for (const auto& [y, last] : february) {
            year->setCurrentIndex(year->findText(y));
            month->setCurrentIndex(0);
            day->setCurrentIndex(29);  // January 30
            month->setCurrentIndex(1);
            EXPECT_EQ(day->currentText(), last) << y;
        }
        year->setCurrentIndex(year->findText("2026"));
        month->setCurrentIndex(11);
        day->setCurrentIndex(30);
        // December 31, 2026 is accepted and comes back as the entry's date.
        click(d, 1);
    });
    CGlossaryEntryDlg dialog(GlossaryEntry{}, CGlossaryEntryDlg::Mode::Add, view, 2031y / 3 / 4);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.entry().date, 2026y / 12 / 31);

    // A damaged stored date opens as the nearest date the lists can show.
    GlossaryEntry damaged;
    // With month 13 and day 40 stored, Edit mode opens on January 31, 2026, as the checks below
    // trace.
    damaged.date = year{2026} / month{13} / day{40};
    CGlossaryEntryDlg edit(damaged, CGlossaryEntryDlg::Mode::Edit, view, 2031y / 3 / 4);
    EXPECT_EQ(child<QComboBox>(&edit, ids::Month)->currentText(), "January");
    EXPECT_EQ(child<QComboBox>(&edit, ids::Day)->currentText(), "31");
    EXPECT_EQ(child<QComboBox>(&edit, ids::Year)->currentText(), "2026");
}

TEST_F(GlossaryViewTest, SaveCloseAndReopenKeepEntriesAndPreferences) {
    add({"apple", "Fruit", "first line\nsecond line", 2026, 2, 28});
    add({"Élan", "Words", "", 1900, 1, 1});
    // The save goes to a fresh folder so no file from an earlier run is read back.
    const QString path = QString::fromStdString(test::freshDir("reopen") + "/Words.gls");
    ASSERT_TRUE(doc->doSave(path));
    EXPECT_FALSE(doc->isModified());
    // The view is closed before the document so nothing of the view outlives it. Opening into a
    // new document proves the entries come from the file.
    closeView();
    doc->onCloseDocument();
    doc = new CGlossaryDoc;
    ASSERT_TRUE(doc->onOpenDocument(path));
    open();
    // The non-ASCII title survives the round trip and sorts after Apple. The record ids survive
    // too, so the next id is still 3.
    EXPECT_EQ(lines(), QStringList({"Apple Fruit 02/28/2026", "Élan Words 01/01/1900"}));
    EXPECT_EQ(doc->nextRecordId(), 3);
    select("Apple Fruit 02/28/2026");
    EXPECT_EQ(child<QPlainTextEdit>(view->form(), ids::Glossary)->toPlainText(),
              "first line\nsecond line");
}

TEST_F(GlossaryViewTest, PrintFontIsStoredInPrinterUnits) {
    // The real font dialog is replaced by a callback that checks it was opened for the printer
    // starting from Arial. Arial is compared through QFontInfo so font substitution does not
    // matter. The callback then chooses 24-point Liberation Serif.
    const auto previous = FontChooser::setDialog([](QWidget*, const QFont& start, bool printer) {
        EXPECT_TRUE(printer);
        EXPECT_EQ(start.family(), QFontInfo(QFont("Arial")).family());
        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPointSize(24);
        return std::optional<QFont>(chosen);
    });
    // The flag is cleared first so the check at the end shows that choosing the font marks the
    // document modified.
    doc->setModified(false);
    view->onCommand(ids::PrintFontKey);
    // The previous dialog is restored right after the command, so later code uses it again.
    FontChooser::setDialog(previous);
    EXPECT_EQ(doc->header().printFont.faceName, QStringLiteral("Liberation Serif"));
    // Only the comparison is checked: the printer-unit height is smaller than the second font's
    // height.
    EXPECT_LT(doc->header().printFont.height, doc->header().secondFont.height);
    EXPECT_TRUE(doc->isModified());
}

TEST_F(GlossaryViewTest, ATableOfAnotherLayoutIsToldAndLeftAlone) {
    closeView();
    static constexpr TableField kFields[] = {{"NAME", 'C', 20}, {"RECID", 'N', 12}};
    static constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}};
    static constexpr TableLayout kLayout{kFields, kTags, "word table"};
    // The working files are removed so the table of another layout is created fresh at the paths
    // the document will open.
    std::filesystem::remove(doc->workingTablePath());
    std::filesystem::remove(doc->workingIndexPath());
    ListTable other(kLayout, doc->workingTablePath(), doc->workingIndexPath(), "other");
    // One record is written so that its count can show, after the refused add, that nothing was
    // appended.
    ASSERT_TRUE(other
                    .append([](ListRecord& r) {
                        r.assign(0, "kept");
                        r.assignInt(1, 1);
                    })
                    .ok());
    open();
    // Opening reports the missing TITLE field once and leaves the list empty instead of reading
    // the table.
    ASSERT_EQ(unexpected->asked().size(), 1u);
    EXPECT_NE(unexpected->asked()[0].text.indexOf("has no field TITLE"), -1)
        << unexpected->asked()[0].text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    // Adding to it is refused as well; the table keeps its one record.
    add({"New", "Entry", ""});
    EXPECT_EQ(unexpected->asked().size(), 2u);
    EXPECT_EQ(other.count(), 1);
    EXPECT_FALSE(doc->isModified());
    unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
}

TEST_F(GlossaryViewTest, WindowKeepsItsSizeAndEnablesItsCommands) {
    EXPECT_EQ(frame->size(), QSize(CGlossary::kWidth, CGlossary::kHeight));
    // A resize request is ignored: the frame keeps its fixed 530 by 300 size. `processEvents` lets
    // the resize be handled before the size is read.
    frame->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(530, 300));
    // With an empty list, commands that create or configure are enabled, while those that need
    // entries or a search are disabled.
    for (int id :
         {ids::Add, ids::Edit, ids::Preferences, ids::PrintFont, ids::Merge, ids::Import}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    for (int id : {ids::Delete, ids::Find, ids::ShowList, ids::Export, ids::DisketteLabels}) {
        EXPECT_FALSE(enabled(id)) << id;
    }
}

}  // namespace
}  // namespace ledgerly
