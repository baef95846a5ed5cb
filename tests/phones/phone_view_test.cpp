// The telephone window driven headless: real view, real dialogs, real tables on disk.
#include <gtest/gtest.h>
#include <QStyle>
#include <QStyleOptionFrame>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "command_answers.h"
#include "dialog_driver.h"
#include "engine/env.h"
#include "engine/table.h"
#include "phones/dial_settings_dlg.h"
#include "phones/envelopes_dlg.h"
#include "phones/labels_dlg.h"
#include "phones/phone_doc.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_form.h"
#include "phones/phone_ids.h"
#include "phones/phone_prefs_dlg.h"
#include "phones/phone_table.h"
#include "phones/phone_view.h"
#include "phones/rolodex_dlg.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "platform/print/font_scale.h"
#include "platform/print/painter_device_context.h"
#include "platform/print/print_commands.h"
#include "platform/print/printer_setup.h"
#include "platform/profile_file.h"
#include "platform/serial_port.h"
#include "pty_pair.h"
#include "store/contact_dialogs.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "store/working_folder.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = phone_ids;

using test::child;
using test::click;
using test::FileAnswers;
using test::PrintToPdf;
using test::whenShown;

// One entry's text, in the order the tests write it in brace lists: first, last, company, home,
// work, fax and notes. An empty string leaves that field blank.
struct Names {
    QString first, last, company, home, work, fax, notes;
};

// Types each field into the entry dialog by its control id. It only sets text, so the caller still
// has to click 1013 to store the entry or 2 to cancel.
void fillEntry(CPhoneEntryDlg* d, const Names& n) {
    child<QLineEdit>(d, 1010)->setText(n.first);
    child<QLineEdit>(d, 1011)->setText(n.last);
    child<QLineEdit>(d, 1019)->setText(n.company);
    child<QLineEdit>(d, 106)->setText(n.home);
    child<QLineEdit>(d, 114)->setText(n.work);
    child<QLineEdit>(d, 107)->setText(n.fax);
    child<QPlainTextEdit>(d, 1021)->setPlainText(n.notes);
}

// Each test starts with a new, empty document shown in a real child frame with a CPhones view. Any
// message that no nested ScopedMessageAnswer takes is answered Ok by the fixture and reported as a
// failure in TearDown.
class PhoneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status counts, the overflow flag and the working-copy counter are global and outlive
        // a test. They are reset before the document is made, so counts and working-copy numbering
        // start the same in every test.
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        // Installed before the document or view can show anything, so every unplanned message is
        // answered at once instead of blocking, and is recorded for TearDown.
        unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
        doc = new CPhoneDoc;
        // ASSERT in SetUp stops SetUp here, so a document whose files cannot be made never gets a
        // view.
        ASSERT_TRUE(doc->onNewDocument());
        open();
    }

    void TearDown() override {
        // The frame, and the view inside it, are destroyed before the document they show.
        closeView();
        delete doc;
        // A message no test answered on purpose would have blocked a real user's window.
        for (const auto& request : unexpected->asked()) {
            ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        }
        // Reset only after its recorded requests are read, so messages shown during the teardown
        // itself are reported too.
        unexpected.reset();
    }

    // Builds a frame and view around the current doc. Tests call this again after closeView to see
    // the list filled afresh from the table on disk.
    void open() {
        frame = new ChildFrame;
        view = new CPhones(doc);
        frame->setView(view);
        frame->show();
        // Runs after show(), so the first fill of the list and the detail fields happens in a
        // visible window, as it would for a user.
        view->onInitialUpdate();
    }

    // Deleting the frame also deletes the view it holds, so both pointers are cleared. The
    // document is left for the caller to delete or open again.
    void closeView() {
        delete frame;
        frame = nullptr;
        view = nullptr;
    }

    RecordListBox* list() const { return view->list(); }

    // All row texts, top to bottom. Each line joins first, last and company with single spaces, so
    // an empty field leaves a trailing or double space: "Ann Lee " or "Bob  Acme".
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) {
            out << list()->itemText(i);
        }
        return out;
    }

    // Arms a handler for the next entry dialog, then sends Add. The handler fills the fields and
    // clicks the store button, so the dialog has closed again by the time onCommand returns.
    void add(const Names& n) {
        whenShown<CPhoneEntryDlg>([n](CPhoneEntryDlg* d) {
            fillEntry(d, n);
            click(d, 1013);
        });
        view->onCommand(ids::Add);
    }

    // Makes a line current and selected, as a click would. An absent line fails the ASSERT, which
    // returns only from this helper; the test itself goes on.
    void select(const QString& line) {
        const int row = lines().indexOf(line);
        ASSERT_GE(row, 0) << line.toStdString();
        // Both the current row and the selection model are set, because the tests check the
        // selection separately from the current row.
        list()->setCurrentRow(row);
        list()->selectionModel()->select(list()->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect);
    }

    QString selected() const { return list()->itemText(list()->currentRow()); }

    // Asks the view's update handler for a command's state. The EXPECT fails if the view does not
    // handle the id at all.
    bool enabled(int id) {
        CommandState state;
        EXPECT_TRUE(view->onUpdateCommand(id, state)) << id;
        return state.enabled;
    }

    // Print and Print Preview: the document disables them while the list is empty and leaves
    // them to the framework's print job otherwise.
    bool printEnabled(int id) {
        // The view answers first when it handles the id. Otherwise the document decides, and an id
        // that neither handles counts as enabled because the framework's print job takes it.
        CommandState state;
        if (view->onUpdateCommand(id, state)) {
            return state.enabled;
        }
        return !doc->onUpdateCommand(id, state) || state.enabled;
    }

    // isHidden reads the button's own hidden flag, so the answer does not depend on whether the
    // frame around it is visible.
    bool shown(int id) const { return !view->form()->button(id)->isHidden(); }

    // fields is a seven-character mask, one '1' or '0' per box in boxes order. "1000000" searches
    // only the first box and "1111111" all seven; matchCase and beginning set the two option
    // boxes.
    void find(const QString& text, const QString& fields, bool matchCase = false,
              bool beginning = false) {
        whenShown<CPhoneFindDlg>([=](CPhoneFindDlg* d) {
            child<QLineEdit>(d, 1043)->setText(text);
            // The first three ids match first, last and company in fillEntry. The fourth box finds
            // home numbers, as the "555" search in the find test shows.
            const int boxes[] = {1010, 1011, 1019, 1007, 104, 105, 1022};
            for (int i = 0; i < 7; ++i) {
                child<QCheckBox>(d, boxes[i])->setChecked(fields[i] == '1');
            }
            child<QCheckBox>(d, 1042)->setChecked(matchCase);
            child<QCheckBox>(d, 1075)->setChecked(beginning);
            click(d, 1);
        });
        view->onCommand(ids::Find);
    }

    // The record id the list keeps for a line. An absent line passes index -1 to itemRecId
    // unchecked.
    std::int32_t storedRecId(const QString& line) {
        return list()->itemRecId(lines().indexOf(line));
    }

    // Holds the fixture's default Ok answer; only TearDown releases it, after reading what it was
    // asked.
    std::unique_ptr<ScopedMessageAnswer> unexpected;
    // Owned by the test through new and delete, and replaced by the reopen tests.
    CPhoneDoc* doc = nullptr;
    // Owns the view: closeView deletes only the frame.
    ChildFrame* frame = nullptr;
    CPhones* view = nullptr;
};

// A new document has no entries, so the buttons that act on entries are hidden and the commands
// that need an entry are disabled.
TEST_F(PhoneViewTest, NewDirectoryIsEmptyWithButtonsHiddenAndPrintDisabled) {
    EXPECT_EQ(list()->count(), 0);
    for (int id : {ids::DeleteButton, ids::PrintButton, ids::FindButton, ids::ListButton}) {
        EXPECT_FALSE(shown(id)) << id;
    }
    EXPECT_FALSE(printEnabled(cmd::FilePrint));
    EXPECT_FALSE(printEnabled(cmd::FilePrintPreview));
    EXPECT_FALSE(enabled(ids::Export));
    EXPECT_FALSE(enabled(ids::Delete));
    EXPECT_FALSE(enabled(ids::Find));
    EXPECT_FALSE(enabled(ids::ShowList));
    EXPECT_EQ(statusCounts().fileCount, 0);
    EXPECT_EQ(statusCounts().visibleCount, 0);
    EXPECT_FALSE(doc->printEnabled());
    // Every control of form 102 carries its id.
    for (int id : {1010, 1011, 1019, 104, 105, 1021, 106, 114, 107, 1006, 1023, 1015, 1024, 1014,
                   1013, 1030, 1073, 1085, 1084}) {
        // Controls are found by an objectName equal to their number, which is how child() and
        // click() reach them throughout these tests.
        EXPECT_NE(view->findChild<QWidget*>(QString::number(id)), nullptr) << id;
    }
}

// The first add turns on the entry buttons and printing, and each add takes the next record id.
TEST_F(PhoneViewTest, AddShowsButtonsSelectsTheEntryAndNumbersRecIds) {
    // Lower-case input comes back capitalized in the list line: "ann" "lee" becomes "Ann Lee ".
    add({"ann", "lee", "", "", "", "555-0100", ""});
    EXPECT_EQ(lines(), QStringList{"Ann Lee "});
    EXPECT_TRUE(shown(ids::DeleteButton));
    EXPECT_TRUE(shown(ids::PrintButton));
    EXPECT_TRUE(shown(ids::FindButton));
    EXPECT_FALSE(shown(ids::ListButton));
    EXPECT_TRUE(printEnabled(cmd::FilePrint));
    EXPECT_TRUE(printEnabled(cmd::FilePrintPreview));
    EXPECT_TRUE(doc->printEnabled() && doc->exportEnabled());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(selected(), "Ann Lee ");
    EXPECT_EQ(child<QLineEdit>(view, 107)->text(), "555-0100");
    EXPECT_TRUE(enabled(ids::Export) && enabled(ids::Import) && enabled(ids::Merge));
    // numPhone matches the count of filled numbers: 1 here, with only the fax set, and 3 in the
    // reopen test, with all three set.
    EXPECT_EQ(view->currentEntry().numPhone, 1);

    add({"bob", "", "Acme", "", "", "", ""});
    EXPECT_EQ(selected(), "Bob  Acme");
    // Record ids follow the order of adding: Ann 1, Bob 2.
    EXPECT_EQ(storedRecId("Ann Lee "), 1);
    EXPECT_EQ(storedRecId("Bob  Acme"), 2);
    EXPECT_EQ(statusCounts().fileCount, 2);
    EXPECT_EQ(statusCounts().visibleCount, 2);

    {
        ScopedMessageAnswer yes(MessageBox::IdYes);
        select("Ann Lee ");
        view->onCommand(ids::Delete);
        // Exactly one question is asked, and answering Yes goes on with the delete.
        ASSERT_EQ(yes.asked().size(), 1u);
        EXPECT_EQ(yes.asked()[0].text,
                  "Are you sure you want to delete \nAnn Lee \nThis action is undoable.");
        EXPECT_EQ(yes.asked()[0].buttons, MessageBox::YesNo);
    }
    // The entry that took its place is selected and shown.
    EXPECT_EQ(selected(), "Bob  Acme");
    EXPECT_EQ(child<QLineEdit>(view, 1019)->text(), "Acme");
    add({"cy", "", "", "", "", "", ""});
    // Cy gets 3 although only two entries remain, so ids are not reused after a delete.
    EXPECT_EQ(storedRecId("Cy  "), 3);
    // The working table counts two entries, Bob and Cy, once Ann's delete has gone through.
    EXPECT_EQ(PhoneTable(doc->workingTablePath()).count(), 2);
}

// Counts the openings of one file; every call still reaches the real file system.
struct OpenCounter : engine::Env {
    // Only opens of exactly this path are counted; every other path goes straight through to the
    // base class.
    std::string path;
    int opens = 0;
    int open(const std::string& p, int flags, mode_t mode) override {
        opens += p == path ? 1 : 0;
        return Env::open(p, flags, mode);
    }
};

// The view keeps its counts between changes, so repainting the status needs no file access. An add
// touches the table at most twice.
TEST_F(PhoneViewTest, CountsAreKeptSoMouseMovesOpenNoFileAndAnAddOpensTheTableTwice) {
    add({"Ann", "", "", "", "", "", ""});
    OpenCounter counter;
    // Installed after the first add, so only the opens made after this point are counted.
    counter.path = doc->workingTablePath();
    doc->setTableEnv(&counter);

    // Cleared so the mouse move must publish the counts again from what the view already holds,
    // with no open of the table.
    statusCounts() = {};
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->form(), &move);
    EXPECT_EQ(counter.opens, 0);
    EXPECT_EQ(statusCounts().fileCount, 1);
    EXPECT_EQ(statusCounts().visibleCount, 1);

    add({"Bob", "", "", "", "", "", ""});
    EXPECT_GT(counter.opens, 0);  // the counter sees the table
    // Two is the upper bound on opens for one add.
    EXPECT_LE(counter.opens, 2);
    EXPECT_EQ(selected(), "Bob  ");
    EXPECT_EQ(statusCounts().fileCount, 2);

    ScopedMessageAnswer yes(MessageBox::IdYes);
    select("Ann  ");
    view->onCommand(ids::Delete);
    EXPECT_EQ(statusCounts().fileCount, 1);
    EXPECT_EQ(PhoneTable(doc->workingTablePath()).count(), 1);
    // Restored before counter goes out of scope, because the document would otherwise keep a
    // pointer to a destroyed env until TearDown.
    doc->setTableEnv(engine::Env::standard());
}

// Without a first, last or company name the dialog refuses to store. Cancel then leaves the
// document exactly as it was.
TEST_F(PhoneViewTest, RecordDialogNeedsANameAndCancelStoresNothing) {
    ScopedMessageAnswer ok(MessageBox::IdOk);
    whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* d) {
        // Numbers and notes alone do not count as a name.
        fillEntry(d, {"", "", "", "555", "", "", "notes"});
        click(d, 1013);  // refused: the dialog stays
        EXPECT_TRUE(d->isVisible());
        // Cancel, after the refusal message has been answered Ok.
        click(d, 2);
    });
    view->onCommand(ids::Add);
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text, "Insert a First Name, or a Last Name, or a Company Name.");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(doc->isModified());
    // Still 1: the refused attempt used up no record id.
    EXPECT_EQ(doc->nextRecordId(), 1);
}

// An edit keeps the entry's record id but re-sorts its line, and the moved line stays selected.
TEST_F(PhoneViewTest, EditKeepsRecIdMovesTheLineAndSelectsIt) {
    add({"Ann", "Lee", "", "", "", "", ""});
    add({"Bob", "Moss", "", "", "", "", ""});
    EXPECT_EQ(lines(), (QStringList{"Ann Lee ", "Bob Moss "}));
    select("Ann Lee ");
    whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* d) {
        EXPECT_EQ(child<QLineEdit>(d, 1010)->text(), "Ann");
        child<QLineEdit>(d, 1010)->setText("zoe");
        click(d, 1013);
    });
    view->onCommand(ids::Edit);
    // "zoe" comes back as "Zoe" and now sorts after Bob.
    EXPECT_EQ(lines(), (QStringList{"Bob Moss ", "Zoe Lee "}));
    EXPECT_EQ(selected(), "Zoe Lee ");
    // The record id stays 1 after the edit.
    EXPECT_EQ(storedRecId("Zoe Lee "), 1);
    // Still 3 after two adds: an edit takes no new id.
    EXPECT_EQ(doc->nextRecordId(), 3);

    // Double-click edits too; Cancel changes nothing.
    whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* d) { click(d, 2); });
    // The signal is emitted directly on row 0, as a real double-click on the list would emit it.
    emit list()->doubleClicked(list()->model()->index(0, 0));
    EXPECT_EQ(lines(), (QStringList{"Bob Moss ", "Zoe Lee "}));
}

// Delete with no line selected only explains itself, and answering No keeps the entry.
TEST_F(PhoneViewTest, DeleteAsksAndNoOrNoSelectionChangesNothing) {
    add({"Ann", "Lee", "", "", "", "", ""});
    // With no current row, Delete shows a hint and asks no question.
    list()->setCurrentRow(-1);
    {
        ScopedMessageAnswer ok(MessageBox::IdOk);
        view->onCommand(ids::Delete);
        ASSERT_EQ(ok.asked().size(), 1u);
        EXPECT_EQ(ok.asked()[0].text, "Select an item to delete and try again.");
    }
    select("Ann Lee ");
    {
        ScopedMessageAnswer no(MessageBox::IdNo);
        // The form's delete button leads to the same question as the Delete command.
        click(view, ids::DeleteButton);
        EXPECT_EQ(no.asked().size(), 1u);
    }
    EXPECT_EQ(lines(), QStringList{"Ann Lee "});
    EXPECT_EQ(PhoneTable(doc->workingTablePath()).count(), 1);
}

// Four entries chosen for searching: "Joanne" holds "ann" in the middle of a word, and "ann" is
// stored from lower case. Bob's company mixes quotes, brackets and an apostrophe.
class PhoneFindTest : public PhoneViewTest {
protected:
    void SetUp() override {
        PhoneViewTest::SetUp();
        add({"Joanne", "Smith", "", "555-1000", "", "", ""});
        add({"ann", "Adams", "", "", "", "", ""});
        add({"Bob", "O'Brien", "Say \"hi\" [x] it's", "", "", "", ""});
        add({"Carl", "Zed", "", "", "123", "", ""});
        // Cleared so each test can check whether finding or printing marks the document.
        doc->setModified(false);
    }
};

// A find lists only the matches and shows the toggle button. The toggle switches between the whole
// list and the last find's results.
TEST_F(PhoneFindTest, FindListsMatchesAndTheToggleSwitchesLists) {
    find("ann", "1000000");
    // "ann" with case ignored matches anywhere in a word, so Joanne is listed along with Ann.
    EXPECT_EQ(lines(), (QStringList{"Ann Adams ", "Joanne Smith "}));
    EXPECT_EQ(view->foundCount(), 2);
    EXPECT_EQ(selected(), "Ann Adams ");
    EXPECT_EQ(child<QLineEdit>(view, 1011)->text(), "Adams");
    EXPECT_TRUE(shown(ids::ListButton));
    EXPECT_EQ(child<QPushButton>(view, ids::ListButton)->text(), "Show Entire List");
    EXPECT_TRUE(enabled(ids::ShowList));
    EXPECT_EQ(statusCounts().visibleCount, 2);
    EXPECT_EQ(statusCounts().fileCount, 4);

    click(view, ids::ListButton);
    EXPECT_EQ(list()->count(), 4);
    EXPECT_EQ(child<QPushButton>(view, ids::ListButton)->text(), "Show Partial List");
    view->onCommand(ids::ShowList);
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(child<QPushButton>(view, ids::ListButton)->text(), "Show Entire List");

    // With match case on, Joanne's lower-case "ann" no longer matches "Ann", which was stored
    // capitalized.
    find("Ann", "1000000", true);
    EXPECT_EQ(lines(), QStringList{"Ann Adams "});
    // Beginning of word keeps Ann and drops Carl, whose "a" lies inside the word.
    find("a", "1000000", false, true);
    EXPECT_EQ(lines(), QStringList{"Ann Adams "});
    // Mask "0001000" searches only the fourth box, and matches Joanne's home number 555-1000.
    find("555", "0001000");
    EXPECT_EQ(lines(), QStringList{"Joanne Smith "});
    // Lower case matches the stored "O'Brien", apostrophe included.
    find("o'brien", "0100000");
    EXPECT_EQ(lines(), QStringList{"Bob O'Brien Say \"hi\" [x] it's"});
    find("\"hi\" [x]", "0010000");
    EXPECT_EQ(lines(), QStringList{"Bob O'Brien Say \"hi\" [x] it's"});
    find("\"HI\" [X] IT'S", "0010000");  // all three delimiters
    EXPECT_EQ(lines(), QStringList{"Bob O'Brien Say \"hi\" [x] it's"});
    // Finding and toggling lists never mark the document modified.
    EXPECT_FALSE(doc->isModified());
}

// Each print command prints only the listed entries, stores its mode in the document header, and
// marks the document.
TEST_F(PhoneFindTest, PrintModesPrintTheListedEntriesAndMarkTheDocument) {
    const QString dir = QString::fromStdString(test::freshDir("phone-print"));
    EXPECT_TRUE(printEnabled(cmd::FilePrint));
    EXPECT_TRUE(enabled(ids::Labels));
    find("ann", "1000000");
    ASSERT_EQ(list()->count(), 2);
    {
        // Redirects the next print job to this PDF and counts how often printing was asked for.
        PrintToPdf pdf(dir + "/found.pdf");
        // Run after the find, so only Ann and Joanne may appear in the output.
        view->onCommand(ids::ExpandDirectory);
        EXPECT_EQ(pdf.asked, 1);
        const QString text = pdf.text();
        EXPECT_TRUE(text.contains("Ann Adams")) << text.toStdString();
        EXPECT_TRUE(text.contains("Joanne Smith"));
        // The home number is printed with an "(H)" mark.
        EXPECT_TRUE(text.contains("555-1000 (H)"));
        EXPECT_FALSE(text.contains("Carl"));
        // One form feed in the extracted text means one page.
        EXPECT_EQ(text.count(QChar('\f')), 1) << "one page";
    }
    // The expanded directory stores mode 1 in the header, which marks the document modified.
    EXPECT_EQ(doc->header().printMode, 1);
    EXPECT_TRUE(doc->isModified());

    // Cancel in the rolodex dialog prints nothing and changes nothing.
    doc->setModified(false);
    // Button 2 of the rolodex dialog cancels it.
    whenShown<CRolodexDlg>([](CRolodexDlg* d) { click(d, 2); });
    view->onCommand(ids::Rolodex);
    EXPECT_EQ(doc->header().printMode, 1);
    EXPECT_FALSE(doc->isModified());

    // "Print" marks the document even without a change; the Print button reprints that mode.
    {
        // The PDF stays in scope, so the Print button's job below goes to the same file and asked
        // reaches 2.
        PrintToPdf pdf(dir + "/cards.pdf");
        whenShown<CRolodexDlg>([](CRolodexDlg* d) { click(d, 1); });
        view->onCommand(ids::Rolodex);
        EXPECT_EQ(doc->header().printMode, 4);
        EXPECT_TRUE(doc->isModified());
        EXPECT_TRUE(pdf.text().contains("(F)"));
        // The Print button repeats the last mode, mode 4, without showing the dialog again.
        click(view, ids::PrintButton);
        EXPECT_EQ(pdf.asked, 2);
    }
}

// The envelope job alone is printed landscape; the global printer setup and every later job stay
// portrait.
TEST_F(PhoneFindTest, AnEnvelopeTurnsOnlyItsOwnJobLandscape) {
    const QString dir = QString::fromStdString(test::freshDir("phone-envelope"));
    {
        PrintToPdf pdf(dir + "/envelope.pdf");
        whenShown<CEnvelopesDlg>([](CEnvelopesDlg* d) { click(d, 1); });
        view->onCommand(ids::Envelopes);
        ASSERT_EQ(pdf.asked, 1);
        // Width and height are swapped against the "612 x 792" of the later jobs.
        EXPECT_EQ(pdf.pageSize(), "792 x 612");
    }
    // The envelope job leaves the shared printer setup as it found it.
    EXPECT_FALSE(PrinterSetup::current().isLandscape());
    const std::pair<int, const char*> later[] = {{ids::CompactDirectory, "compact"},
                                                 {ids::ExpandDirectory, "expanded"}};
    for (const auto& [command, name] : later) {
        PrintToPdf pdf(dir + "/" + name + ".pdf");
        view->onCommand(command);
        ASSERT_EQ(pdf.asked, 1) << name;
        EXPECT_EQ(pdf.pageSize(), "612 x 792") << name;
    }
    // The rolodex job runs last and must still be portrait.
    PrintToPdf cards(dir + "/cards.pdf");
    whenShown<CRolodexDlg>([](CRolodexDlg* d) { click(d, 1); });
    view->onCommand(ids::Rolodex);
    EXPECT_EQ(cards.pageSize(), "612 x 792");
}

// Cancelling a directory print sets no mode and leaves the modified flag clear.
TEST_F(PhoneFindTest, ACancelledDirectoryPrintLeavesTheDocumentAsItWas) {
    test::CancelPrint cancel;
    for (int command : {ids::CompactDirectory, ids::ExpandDirectory}) {
        view->onCommand(command);
        EXPECT_EQ(doc->header().printMode, 0) << command;
        EXPECT_FALSE(doc->isModified()) << command;
    }
    // Both commands reached the print dialog before it was cancelled.
    EXPECT_EQ(cancel.asked, 2);
}

// The printer font dialog changes the header's printer font. A cancel changes nothing, including
// the modified flag.
TEST_F(PhoneViewTest, SetPrinterFontChangesTheDocumentsFontAndCancelNothing) {
    const FontDesc before = doc->header().printerFont;
    // Returning nullopt stands for a cancelled dialog. printer is true because this chooser lists
    // printer fonts.
    FontChooser::setDialog([](QWidget*, const QFont&, bool printer) -> std::optional<QFont> {
        EXPECT_TRUE(printer);
        return std::nullopt;
    });
    view->onCommand(ids::PrinterFont);
    EXPECT_EQ(doc->header().printerFont, before);
    EXPECT_FALSE(doc->isModified());
    QFont seen;
    // Returns Courier New at 20 pixels and records the font the dialog was opened on.
    FontChooser::setDialog([&seen](QWidget*, const QFont& start, bool) -> std::optional<QFont> {
        seen = start;
        QFont courier(QStringLiteral("Courier New"));
        courier.setPixelSize(20);
        return courier;
    });
    view->onCommand(ids::PrinterFontToolbar);
    // Cleared so later tests get the real chooser again.
    FontChooser::setDialog({});
    // The dialog opens on the document's starting printer font, compared as the family that
    // "Arial" resolves to on this system.
    EXPECT_EQ(seen.family(), QFontInfo(QFont("Arial")).family());
    EXPECT_EQ(doc->header().printerFont.faceName, "Courier New");
    // 20 screen pixels at the screen's dpi become printer dots at 300 dpi.
    EXPECT_EQ(doc->header().printerFont.height, -mulDiv(20, 300, view->logicalDpiY()));
    EXPECT_TRUE(doc->isModified());
}

// Both font dialogs open on the family the printout actually draws with, and OK without a change
// keeps the stored font.
TEST_F(PhoneViewTest, FontDialogsOpenOnTheFontPrintedAndOkWithoutAChangeKeepsIt) {
    // The font dialog itself, confirmed as it opens.
    QStringList captions;
    QStringList shown;
    // Builds a real QFontDialog without running it, records its caption and starting family, and
    // returns that font unchanged, just as pressing OK at once would.
    FontChooser::setDialog([&](QWidget*, const QFont& start, bool printer) {
        captions << FontChooser::askedCaption();
        QFontDialog dialog(start);
        // Scalable fonts only for the printer chooser, matching the printer flag the chooser
        // passes in.
        dialog.setOption(QFontDialog::ScalableFonts, printer);
        shown << dialog.currentFont().family();
        return std::optional<QFont>(dialog.currentFont());
    });
    const PhoneDocHeader before = doc->header();
    // "Arial" is an alias; the printout draws with the family it stands for.
    const QString printed =
        QFontInfo(PainterDeviceContext::makeFont(before.printerFont, 300)).family();
    view->onCommand(ids::PrinterFont);
    EXPECT_EQ(doc->header().printerFont, before.printerFont);
    EXPECT_FALSE(doc->isModified());

    // Built directly on a copy of the header, so the test can read the dialog's own header after
    // OK.
    CEnvelopesDlg envelopes(before, doc->optionString(), view);
    click(&envelopes, ids::ReturnAddressFont);
    click(&envelopes, 1);
    // OK without a change keeps the return-address font exactly as it was.
    EXPECT_EQ(envelopes.header().returnAddressFont, before.returnAddressFont);
    FontChooser::setDialog({});
    EXPECT_EQ(captions, (QStringList{"Printer Font", "Return Address Font"}));
    // Both dialogs opened on the printed family, not on the name stored in the header.
    EXPECT_EQ(shown, (QStringList{printed, printed}));
}

// A find with no match shows a message, lists every entry, and leaves the toggle hidden and
// disabled.
TEST_F(PhoneFindTest, FailedFindListsEverythingAndHidesTheButton) {
    ScopedMessageAnswer ok(MessageBox::IdOk);
    // All seven boxes are checked, so the failure cannot come from a field left out of the search.
    find("nobody", "1111111");
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text, "Could not find nobody");
    EXPECT_EQ(list()->count(), 4);
    EXPECT_FALSE(shown(ids::ListButton));
    // No partial list is kept after the failed find.
    EXPECT_FALSE(view->partialList());
    EXPECT_FALSE(enabled(ids::ShowList));
}

// Cancelling Find clears the selection and empties the detail fields, but keeps the full list.
TEST_F(PhoneFindTest, CancelledFindLeavesNoLineMarked) {
    ASSERT_FALSE(list()->selectionModel()->selectedIndexes().isEmpty());  // the last entry added
    whenShown<CPhoneFindDlg>([](CPhoneFindDlg* d) { click(d, 2); });
    view->onCommand(ids::Find);
    // Nothing is selected after the cancel, although the last added entry was selected before it.
    EXPECT_TRUE(list()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(view, 1010)->text().isEmpty());
    EXPECT_EQ(list()->count(), 4);
}

// Preferences re-sort the list as soon as OK is pressed, and mark the document. After a find, they
// refill from the last find's query.
TEST_F(PhoneFindTest, PreferencesResortAtOnceAndFollowTheLastFind) {
    whenShown<CPhonePrefsDlg>([](CPhonePrefsDlg* d) {
        child<QRadioButton>(d, 1055)->click();
        child<QRadioButton>(d, 1051)->click();
        click(d, 1);
    });
    view->onCommand(ids::Preferences);
    // The first two characters of the option string record the choice.
    EXPECT_EQ(doc->optionString().substr(0, 2), "30");
    EXPECT_TRUE(doc->isModified());
    // The expected lines put company, last and first in that order and run from Z to A; an entry
    // with no company begins with a space.
    EXPECT_EQ(lines(), (QStringList{"Say \"hi\" [x] it's O'Brien Bob", " Zed Carl", " Smith Joanne",
                                    " Adams Ann"}));

    // After Show Entire List, Preferences refills with the last Find's query.
    find("ann", "1000000");
    // Shows the whole list again, yet the find's query is still kept for the refill below.
    click(view, ids::ListButton);
    EXPECT_EQ(list()->count(), 4);
    whenShown<CPhonePrefsDlg>([](CPhonePrefsDlg* d) {
        child<QRadioButton>(d, 1052)->click();
        child<QRadioButton>(d, 1050)->click();
        click(d, 1);
    });
    // The toolbar variant of the Preferences command.
    view->onCommand(ids::PreferencesToolbar);
    // The refill applies the last find, so only its two matches come back, in the original order
    // and form.
    EXPECT_EQ(lines(), (QStringList{"Ann Adams ", "Joanne Smith "}));
}

// Closing a modified window asks to save, and Cancel keeps the window, the entries and the
// modified flag.
TEST_F(PhoneViewTest, CloseWindowAsksToSaveAndCancelKeepsEverything) {
    add({"Ann", "Lee", "", "", "", "", ""});
    ScopedMessageAnswer cancel(MessageBox::IdCancel);
    click(view, ids::CloseButton);
    // Events are processed so that a close going through the event loop has run before the checks.
    QApplication::processEvents();
    ASSERT_EQ(cancel.asked().size(), 1u);
    EXPECT_TRUE(cancel.asked()[0].text.startsWith("Save changes to"));
    // The frame is still shown after the cancel.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(lines(), QStringList{"Ann Lee "});
}

// The frame keeps its fixed size against both a resize and a maximize.
TEST_F(PhoneViewTest, WindowKeepsItsSize) {
    EXPECT_EQ(frame->size(), QSize(540, 370));
    frame->resize(800, 600);
    QApplication::processEvents();
    // Processed twice so that events posted while the first batch was handled also run before the
    // size is read.
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(540, 370));
    frame->showMaximized();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(540, 370));
}

// Run again with QT_SCALE_FACTOR=1.5 by ctest (phones_view_tests_scaled).
TEST_F(PhoneViewTest, DetailFieldsShowTheirWholeContentInReadableText) {
    // A number as long as the entry dialog allows, so each field must fit its longest possible
    // content.
    const QString number(static_cast<int>(CPhoneEntryDlg::kPhoneLimit), QLatin1Char('5'));
    add({"Bartholomew", "Wolfeschlegel", "Acme Widgets Inc", number, number, number, ""});
    QApplication::processEvents();
    for (int id : {1010, 1011, 1019, 106, 114, 107}) {
        auto* edit = child<QLineEdit>(view, id);
        ASSERT_FALSE(edit->text().isEmpty()) << id;
        // The style computes the text area exactly as it does when painting the line edit.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect room =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // Four pixels are left for the horizontal margin the line edit keeps inside its contents
        // rectangle.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room.width() - 4)
            << id << " " << edit->text().toStdString();
        // Disabled text must paint in the active window-text color, so the shown fields stay as
        // readable as normal text.
        const QPalette& p = edit->palette();
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text),
                  p.color(QPalette::Active, QPalette::WindowText))
            << id;
    }
}

// The view's own delegate makes each row exactly two pixels taller than a plain styled delegate
// would.
TEST_F(PhoneViewTest, ListLinesAreTwoPixelsTaller) {
    add({"Ann", "Lee", "", "", "", "", ""});
    const int taller = list()->sizeHintForRow(0);
    QAbstractItemDelegate* own = list()->itemDelegate();
    QStyledItemDelegate plain;
    // plain lives on the stack, so the view's own delegate is put back before plain is destroyed.
    list()->setItemDelegate(&plain);
    EXPECT_EQ(taller, list()->sizeHintForRow(0) + 2);
    list()->setItemDelegate(own);
}

// When the list holds fewer rows than the table has entries, the fill stops at the limit and shows
// a single message.
TEST_F(PhoneViewTest, FullListStopsTheFillWithOneMessage) {
    for (const char* name : {"A", "B", "C"}) {
        add({name, "", "", "", "", "", ""});
    }
    // Capacity 2 against three entries, so the third entry overflows.
    list()->setCapacity(2);
    ScopedMessageAnswer ok(MessageBox::IdOk);
    click(view, ids::ListButton);  // a refill of everything
    EXPECT_EQ(list()->count(), 2);
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text,
              "List ran out of memory.\nUse the Find command to retrieve the data.");
    EXPECT_TRUE(listOverflowFlag());
    // The overflow also turns on beginning of word in the find settings.
    EXPECT_TRUE(view->findSettings().beginningOfWord);
}

// Two table records share record id 5; both are listed, and the edit changes the line that was
// picked, not the first with that id.
TEST_F(PhoneViewTest, DuplicateRecIdsAreBothListedAndThePickedOneIsEdited) {
    PhoneTable table(doc->workingTablePath());
    PhoneEntry a;
    a.firstName = "Alpha";
    a.recId = 5;
    PhoneEntry b = a;
    b.firstName = "Beta";
    // Written straight to the table, so the view only sees them after a refill.
    ASSERT_TRUE(table.append(a).ok() && table.append(b).ok());
    // Each click refills the list from the table, which now holds both appended records.
    click(view, ids::ListButton);
    click(view, ids::ListButton);
    EXPECT_EQ(lines(), (QStringList{"Alpha  ", "Beta  "}));
    select("Alpha  ");
    EXPECT_EQ(child<QLineEdit>(view, 1010)->text(), "Alpha");
    whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* d) {
        EXPECT_EQ(child<QLineEdit>(d, 1010)->text(), "Alpha");
        child<QLineEdit>(d, 1010)->setText("Gamma");
        click(d, 1013);
    });
    view->onCommand(ids::Edit);
    // Alpha became Gamma, and Beta, despite its equal id, is untouched.
    EXPECT_EQ(lines(), (QStringList{"Beta  ", "Gamma  "}));
}

// Long notes, non-ASCII text, quotes and brackets come back unchanged after a save, a close and a
// reopen.
TEST_F(PhoneViewTest, EntriesSurviveSaveCloseAndReopen) {
    // 1990 characters followed by a tab, an apostrophe and a double quote, to test both the length
    // and characters that a text format might treat specially.
    const QString notes = QString(1990, 'n') + "\t'\"";
    add({"Zoë", "O'Brien", "日本語", "1", "2", "3", notes});
    add({"bob", "", "[x]", "", "", "", ""});
    const std::string path = test::freshDir("reopen") + "/BOOK.PHN";
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    closeView();
    delete doc;

    doc = new CPhoneDoc;
    ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
    open();
    // Reopened lines are sorted, so Bob comes before Zoë.
    EXPECT_EQ(lines(), (QStringList{"Bob  [x]", "Zoë O'Brien 日本語"}));
    // Two entries were added, so the next id 3 is stored in and read back from the file.
    EXPECT_EQ(doc->nextRecordId(), 3);
    select("Zoë O'Brien 日本語");
    EXPECT_EQ(child<QPlainTextEdit>(view, 1021)->toPlainText(), notes);
    EXPECT_EQ(child<QLineEdit>(view, 114)->text(), "2");
    EXPECT_EQ(view->currentEntry().numPhone, 3);
}

// A working table that is not a table is refused with a message naming the document. Adds are then
// refused as well.
TEST_F(PhoneViewTest, ForeignTableIsRefusedWithTheDocumentNamed) {
    // The view is closed first, so open() below fills from the replaced file.
    closeView();
    doc->setTitle("Telephones1");
    // Replaced by 18 bytes of plain text.
    std::filesystem::remove(doc->workingTablePath());
    std::ofstream(doc->workingTablePath()) << "not a table at all";
    ScopedMessageAnswer ok(MessageBox::IdOk);
    open();
    ASSERT_GE(ok.asked().size(), 1u);
    // The message names the user's document, never the working copy.
    EXPECT_TRUE(ok.asked()[0].text.contains("Telephones1")) << ok.asked()[0].text.toStdString();
    EXPECT_FALSE(ok.asked()[0].text.contains(QString::fromStdString(doc->workingTablePath())));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(statusCounts().fileCount, 0);

    // An add is refused too: the file, the list, the modified flag and the next record
    // identifier stay as they were.
    doc->setModified(false);
    const std::int32_t nextId = doc->nextRecordId();
    whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* d) {
        fillEntry(d, {"Ann", "", "", "", "", "", ""});
        click(d, 1013);
    });
    view->onCommand(ids::Add);
    // Still 18 bytes, the length of "not a table at all": nothing was appended.
    EXPECT_EQ(std::filesystem::file_size(doc->workingTablePath()), 18u);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(doc->isModified());
    // The refused add used up no record id.
    EXPECT_EQ(doc->nextRecordId(), nextId);
}

// The engine's door to the disk with the table's own writes refused, as on a full disk.
class TableWritesFail : public engine::Env {
public:
    // Every positioned write fails with ENOSPC; opens and reads still go through the base class.
    bool writeAt(int, const void*, size_t, off_t) override {
        errno = ENOSPC;
        return false;
    }
};

// A delete whose table write fails reports a full working folder, and leaves the list, the
// selection, the flag and the table as they were.
TEST_F(PhoneViewTest, ADeleteWhoseTableCallFailsChangesNothingVisible) {
    // Declared first so it outlives the document's use of it; the two adds still run with the
    // standard env.
    TableWritesFail env;
    add({"Ann", "Lee", "", "", "", "", ""});
    add({"Bob", "Ray", "", "", "", "", ""});
    closeView();
    doc->setTitle("Telephones1");
    doc->setTableEnv(&env);
    open();
    doc->setModified(false);
    select("Ann Lee ");
    {
        ScopedMessageAnswer yes(MessageBox::IdYes);
        view->onCommand(ids::Delete);
        // Yes is the answer to both the question and the failure message.
        ASSERT_EQ(yes.asked().size(), 2u);  // the question, then the failure
        const QString failure = yes.asked()[1].text;
        // The working copy lies in the working folder: that is where the room is missing.
        EXPECT_TRUE(failure.contains("the working folder " +
                                     QString::fromStdString(dirOf(doc->workingTablePath())) +
                                     " is full"))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains("Telephones1")) << failure.toStdString();
        EXPECT_FALSE(failure.contains(QString::fromStdString(doc->workingTablePath())));
    }
    EXPECT_EQ(lines(), (QStringList{"Ann Lee ", "Bob Ray "}));
    EXPECT_EQ(selected(), "Ann Lee ");
    // The failed delete does not mark the document.
    EXPECT_FALSE(doc->isModified());
    // The entry is neither gone nor hidden in the table: a fresh fill lists it.
    closeView();
    // Back to the standard env before env goes out of scope, and so that the fresh fill reads the
    // real table.
    doc->setTableEnv(engine::Env::standard());
    open();
    EXPECT_EQ(lines(), (QStringList{"Ann Lee ", "Bob Ray "}));
}

// The pack's output fails after its first write, half written, as on a disk that fills up.
class PackFailsMidway : public engine::Env {
public:
    // While failing is set, remembers the descriptor of any file whose name ends in ".pack".
    int open(const std::string& path, int flags, mode_t mode) override {
        const int fd = Env::open(path, flags, mode);
        // The length check keeps compare in range and requires a name before the extension.
        if (failing && path.size() > 5 && path.compare(path.size() - 5, 5, ".pack") == 0) {
            packFd = fd;
        }
        return fd;
    }
    bool writeAt(int fd, const void* buf, size_t len, off_t offset) override {
        // && short-circuits, so writes counts only writes to the pack. The first one passes, and
        // the second and every later one are refused.
        return fd == packFd && ++writes > 1 ? refuse() : Env::writeAt(fd, buf, len, offset);
    }
    // Copies into the pack share the same counter, so a pack made of copies fails at the same
    // point.
    bool copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t len) override {
        return to == packFd && ++writes > 1 ? refuse()
                                            : Env::copyRange(from, fromOffset, to, toOffset, len);
    }
    // Cleared, together with packFd, to let a later save go through.
    bool failing = true;
    int packFd = -1;
    int writes = 0;

private:
    // ENOSPC makes the document report its working folder as full.
    static bool refuse() {
        errno = ENOSPC;
        return false;
    }
};

// -1 when the table cannot be opened, so a missing file is told apart from an empty table.
std::int32_t savedRecords(const std::string& table) {
    auto t = engine::Table::open(table);
    return t ? t->recordCount() : -1;
}

// A delete only marks the record; the save packs the working copy first. A pack that fails in
// the middle loses nothing: the save is refused, the working copy still lists the same entries,
// and a copy adopted as a leftover of a crash saves exactly those entries.
TEST_F(PhoneViewTest, DeletedEntriesLeaveTheSavedTableAndAFailedPackLosesNothing) {
    // Declared before the view is opened with it, so it outlives every use in the test.
    PackFailsMidway env;
    closeView();
    doc->setTitle("Telephones1");
    // Installed before the adds, but only writes to a ".pack" file can fail, so the adds succeed.
    doc->setTableEnv(&env);
    open();
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        add({name, "Lee", "", "", "", "", ""});
    }
    select("Ann Lee ");
    {
        ScopedMessageAnswer yes(MessageBox::IdYes);
        // The delete only marks Ann's record; the pack that drops it runs at save time.
        view->onCommand(ids::Delete);
    }
    const QStringList kept{"Bob Lee ", "Cid Lee "};
    EXPECT_EQ(lines(), kept);
    const std::string dir = test::freshDir("pack-at-save");
    const std::string path = dir + "/KEPT.PHN";
    {
        ScopedMessageAnswer ok(MessageBox::IdOk);
        // The save fails partway through the pack, and reports that to the user with one message.
        EXPECT_FALSE(doc->onSaveDocument(QString::fromStdString(path)));
        ASSERT_EQ(ok.asked().size(), 1u);
        const QString failure = ok.asked()[0].text;
        // The working copy lies in the working folder: that is where the room is missing.
        EXPECT_TRUE(failure.contains("the working folder " +
                                     QString::fromStdString(dirOf(doc->workingTablePath())) +
                                     " is full"))
            << failure.toStdString();
        EXPECT_FALSE(failure.contains(QString::fromStdString(doc->workingTablePath())));
    }
    // More than one pack write proves that the failure happened partway through, not before the
    // first write.
    EXPECT_GT(env.writes, 1);
    // Nothing, whole or half written, reached the save folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir));  // no saved or half-saved file
    // The half-written pack file is removed.
    EXPECT_FALSE(std::filesystem::exists(doc->workingTablePath() + ".pack"));
    // Still modified: the failed save is not counted as a save.
    EXPECT_TRUE(doc->isModified());
    closeView();
    open();
    EXPECT_EQ(lines(), kept);

    // What the next start adopts from the working copy left behind.
    {
        // A separate document with its own counter, as the next start would make to take in a
        // working copy that was left behind.
        CPhoneDoc adopter;
        std::uint16_t counter = 40;
        ASSERT_TRUE(adopter.newDocumentFiles(counter, 300).ok());
        const PhoneTable working(doc->workingTablePath());
        // Takes over the data and index files of the working copy that the failed save left in
        // place.
        ASSERT_TRUE(adopter.adoptWorkingCopy({working.dataPath(), working.indexPath()}).ok());
        const std::string adopted = dir + "/ADOPTED.PHN";
        ASSERT_TRUE(adopter.saveDocumentFiles(adopted).ok());
        // Saving as ADOPTED.PHN writes ADOPTED.DTP beside it, with Ann's marked record packed
        // away: 3 added, 1 deleted, 2 kept.
        EXPECT_EQ(savedRecords(dir + "/ADOPTED.DTP"), 2);
        adopter.releaseWorkingCopy();
    }

    // With failing off and packFd reset, no descriptor matches again, and the raised writes count
    // no longer refuses anything.
    env.failing = false;
    env.packFd = -1;
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    // The working save, too, holds exactly the two kept entries.
    EXPECT_EQ(savedRecords(dir + "/KEPT.DTP"), 2);
    closeView();
    open();
    EXPECT_EQ(lines(), kept);
}

// A document whose next record id has reached the limit refuses Add before any dialog opens, and
// names the file in the message.
TEST_F(PhoneViewTest, ADocumentWithItsRecordNumbersUsedUpRefusesNewEntries) {
    add({"Ann", "Lee", "", "", "", "", ""});
    const std::string path = test::freshDir("used-up") + "/FULL.PHN";
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    closeView();
    delete doc;
    // The next identifier in the header: after the version string "\x03" "1.0".
    std::fstream header(path, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites the four bytes of the next record id in the saved header.
    header.seekp(4);
    header.write("\xFF\xFF\xFF\x7F", 4);
    header.close();

    doc = new CPhoneDoc;
    ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
    open();
    ScopedMessageAnswer ok(MessageBox::IdOk);
    view->onCommand(ids::Add);  // no dialog: the refusal comes first
    ASSERT_EQ(ok.asked().size(), 1u);
    // The message names the document's file.
    EXPECT_TRUE(ok.asked()[0].text.contains("FULL.PHN"));
    EXPECT_EQ(lines(), QStringList{"Ann Lee "});
    // The id read from the file is reported as the limit.
    EXPECT_EQ(doc->nextRecordId(), CListDoc::kRecordIdLimit);
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same seven-character mask as find(), applied to any dialog with these checkboxes.
void checkFields(QWidget* d, const char* selection) {
    const int boxes[] = {1010, 1011, 1019, 1007, 104, 105, 1022};
    for (int i = 0; i < 7; ++i) {
        child<QCheckBox>(d, boxes[i])->setChecked(selection[i] == '1');
    }
}

// Files of the working folder (working copies and import tables).
int tempTables() {
    // The count of files in the working folder. Tests compare it before and after, to show that an
    // operation leaves no table behind.
    int n = 0;
    std::string folder;
    EXPECT_TRUE(WorkingFolder::current().path(&folder).ok());
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const auto ext = e.path().extension();
        // The extensions are compared with their case, as written.
        n += ext == ".DTP" || ext == ".DPX" || ext == ".TMP" ? 1 : 0;
    }
    return n;
}

// Export after a find writes only the found entries, in list order, and does not mark the
// document.
TEST_F(PhoneFindTest, ExportAfterFindWritesTheFoundEntriesInListOrder) {
    find("ann", "1000000");
    const std::string out = test::freshDir("ExportAfterFind") + "/found.txt";
    FileAnswers files({QString::fromStdString(out)});
    whenShown<CPhoneExportDlg>([](CPhoneExportDlg* d) {
        // With no field checked, OK shows one message and the dialog stays open.
        checkFields(d, "0000000");
        {
            ScopedMessageAnswer ok(MessageBox::IdOk);
            click(d, 1);
            EXPECT_EQ(ok.asked().size(), 1u);
            EXPECT_TRUE(d->isVisible());
        }
        // First and last name only.
        checkFields(d, "1100000");
        click(d, 1);
    });
    EXPECT_TRUE(enabled(ids::Export));
    view->onCommand(ids::Export);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].caption, "Export to:");
    // The suggested file name is the document title cut to eight characters, plus ".txt".
    EXPECT_EQ(files.asked[0].initialPath, doc->title().left(8) + ".txt");
    // Each entry's chosen fields go on their own CRLF lines, followed by one empty line: Ann
    // first, then Joanne.
    EXPECT_EQ(slurp(out), "Ann\r\nAdams\r\n\r\nJoanne\r\nSmith\r\n\r\n");
    EXPECT_FALSE(doc->isModified());
}

// Import writes a new directory file. Cancelling the save dialog leaves no temporary tables, and
// the open directory is never changed.
TEST_F(PhoneFindTest, ImportBuildsANewDirectoryAndCancelLeavesNoTables) {
    const std::string d = test::freshDir("ImportFromView");
    // Semicolon-separated records with CRLF line ends and an empty line.
    std::ofstream(d + "/in.txt", std::ios::binary) << "dora;Day\r\n\r\neve;Eck\r\nfay\r\n";
    auto runImport = [&](const QString& target) {
        whenShown<CPhoneImportDlg>([](CPhoneImportDlg* dlg) {
            // The edit for another delimiter stays hidden until radio 1065 is chosen.
            auto* other = child<QLineEdit>(dlg, 1066);
            EXPECT_TRUE(other->isHidden());
            child<QRadioButton>(dlg, 1065)->click();
            EXPECT_FALSE(other->isHidden());
            other->setText(";");
            checkFields(dlg, "1100000");
            click(dlg, 1);
        });
        FileAnswers files({QString::fromStdString(d + "/in.txt"), target});
        view->onCommand(ids::Import);
        return files.asked;
    };
    const int before = tempTables();
    // An empty path answers the save dialog as a cancel.
    const auto asked = runImport(QString());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].caption, "Save Imported File To:");
    // The save dialog suggests "phonetmp.phn".
    EXPECT_EQ(asked[1].initialPath, "phonetmp.phn");
    EXPECT_EQ(tempTables(), before);

    ScopedMessageAnswer ok(MessageBox::IdOk);
    runImport(QString::fromStdString(d + "/new.phn"));
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text,
              "There were      2 records imported.\nThere were      0 bad records.");
    EXPECT_EQ(tempTables(), before);
    // Still the four entries from SetUp.
    EXPECT_EQ(list()->count(), 4);  // the open directory is not changed
    CPhoneDoc imported;
    // A separate counter, so this document's working copy is numbered apart from the fixture's.
    std::uint16_t counter = 100;
    ASSERT_TRUE(imported.openDocumentFiles(d + "/new.phn", counter).ok());
    EXPECT_EQ(imported.nextRecordId(), 3);
    PhoneEntry eve;
    // Eve received id 2, in the order of the input.
    EXPECT_GT(PhoneTable(imported, "new.phn").findById(eve, 2), 0);
    EXPECT_EQ(eve.firstName + " " + eve.lastName, "Eve Eck");
    imported.releaseWorkingCopy();
}

// Merge appends another directory's entries with new ids, clears the find, and refuses a name
// without the .PHN extension.
TEST_F(PhoneFindTest, MergeAppendsAnotherDirectoryAndShowsEveryEntry) {
    const std::string d = test::freshDir("MergeFromView");
    PhoneEntry e;
    e.firstName = "Gus";
    e.recId = 1;
    // Gus has id 1 in the other table, an id already used in this directory.
    ASSERT_TRUE(PhoneTable(d + "/OTHER.DTP").append(e).ok());
    // The merge takes its entries from OTHER.DTP; this file only has to exist under the chosen
    // name.
    std::ofstream(d + "/other.phn") << "x";
    find("ann", "1000000");
    const std::int32_t next = doc->nextRecordId();

    FileAnswers files({QString::fromStdString(d + "/other.phn")});
    EXPECT_TRUE(enabled(ids::Merge));
    view->onCommand(ids::Merge);
    EXPECT_EQ(files.asked[0].caption, "Select file to merge:");
    // Four entries plus Gus, all listed because the merge cleared the find.
    EXPECT_EQ(list()->count(), 5);
    EXPECT_EQ(view->foundCount(), 0);
    // Gus is renumbered to the next free id, so his id 1 from the other table does not clash.
    EXPECT_EQ(storedRecId("Gus  "), next);
    EXPECT_EQ(doc->nextRecordId(), next + 1);
    EXPECT_TRUE(doc->isModified());

    ScopedMessageAnswer ok(MessageBox::IdOk);
    FileAnswers wrong({QString::fromStdString(d + "/other.txt")});
    view->onCommand(ids::Merge);
    ASSERT_EQ(ok.asked().size(), 1u);
    // The .txt name is refused before anything is merged.
    EXPECT_EQ(ok.asked()[0].text, "Must add extension .PHN to file name.");
    EXPECT_EQ(list()->count(), 5);
}

// vCard and CSV exports write the found entries; the imports add them back with new ids and show
// the full list.
TEST_F(PhoneFindTest, VCardAndCsvExportsWriteTheFoundEntriesAndImportsAddThemBack) {
    const std::string d = test::freshDir("ContactsFromView");
    find("ann", "1000000");
    EXPECT_TRUE(enabled(ids::ExportVCard) && enabled(ids::ExportCsv));
    whenShown<VCardExportDlg>([](VCardExportDlg* dlg) {
        // Version 3, which the expected card's VERSION line checks.
        child<QRadioButton>(dlg, contact_ids::Version3)->click();
        click(dlg, 1);
    });
    FileAnswers vcf({QString::fromStdString(d + "/found.vcf")});
    view->onCommand(ids::ExportVCard);
    ASSERT_EQ(vcf.asked.size(), 1u);
    EXPECT_EQ(vcf.asked[0].caption, "Export vCard to:");
    EXPECT_EQ(vcf.asked[0].initialPath, doc->title().left(8) + ".vcf");
    const std::string cards = slurp(d + "/found.vcf");
    // Only the prefix up to the UID is compared, because the uuid after it differs from run to
    // run.
    const std::string firstCard =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Adams;Ann;;;\r\nFN:Ann Adams\r\nUID:urn:uuid:";
    EXPECT_EQ(cards.substr(0, firstCard.size()), firstCard);

    FileAnswers csvFile({QString::fromStdString(d + "/found.csv")});
    view->onCommand(ids::ExportCsv);
    EXPECT_EQ(csvFile.asked[0].caption, "Export CSV to:");
    // A header row, then one line per found entry with every empty column kept.
    EXPECT_EQ(slurp(d + "/found.csv"),
              "First Name,Last Name,Company,Home Phone,Business Phone,Fax,Home Address,"
              "Business Address,Notes\r\nAnn,Adams,,,,,,,\r\nJoanne,Smith,,555-1000,,,,,\r\n");
    EXPECT_FALSE(doc->isModified());

    // The vCard file comes back as two more entries, numbered on from the next identifier.
    const std::int32_t next = doc->nextRecordId();
    {
        // The message is expected here, so it is answered in scope, not by the fixture.
        ScopedMessageAnswer ok(MessageBox::IdOk);
        FileAnswers in({QString::fromStdString(d + "/found.vcf")});
        EXPECT_TRUE(enabled(ids::ImportVCard));
        view->onCommand(ids::ImportVCard);
        EXPECT_EQ(in.asked[0].caption, "Select vCard File to Import:");
        ASSERT_EQ(ok.asked().size(), 1u);
        EXPECT_EQ(ok.asked()[0].text, "2 contacts imported, 0 skipped");
    }
    EXPECT_EQ(list()->count(), 6);
    EXPECT_EQ(view->foundCount(), 0);
    // The two cards took the next two ids.
    EXPECT_EQ(doc->nextRecordId(), next + 2);
    EXPECT_TRUE(doc->isModified());

    // The CSV file through the mapping dialog: the last name's column is left out.
    whenShown<CsvMappingDlg>([](CsvMappingDlg* dlg) {
        // The mapping dialog starts with a header row, comma as delimiter, and the second column
        // mapped to Last Name.
        EXPECT_TRUE(child<QCheckBox>(dlg, contact_ids::HeaderRow)->isChecked());
        EXPECT_EQ(child<QComboBox>(dlg, contact_ids::Delimiter)->currentText(), "Comma");
        auto* last = child<QComboBox>(dlg, contact_ids::FirstColumn + 1);
        EXPECT_EQ(last->currentText(), "Last Name");
        {
            // Without a header row the columns go to the fields in order; with every column
            // ignored the dialog says so and stays open.
            child<QCheckBox>(dlg, contact_ids::HeaderRow)->setChecked(false);
            auto* first = child<QComboBox>(dlg, contact_ids::FirstColumn);
            EXPECT_EQ(first->currentText(), "First Name");
            // Index 0 of each column box ignores that column; the delimiter box is left alone.
            for (auto* box : dlg->findChildren<QComboBox*>()) {
                if (box->objectName() != QString::number(contact_ids::Delimiter)) {
                    box->setCurrentIndex(0);
                }
            }
            ScopedMessageAnswer none(MessageBox::IdOk);
            click(dlg, 1);
            ASSERT_EQ(none.asked().size(), 1u);
            EXPECT_EQ(none.asked()[0].text, kChooseAColumn);
            EXPECT_TRUE(dlg->isVisible());
            // The header row is turned back on, and the second column's box is looked up again.
            child<QCheckBox>(dlg, contact_ids::HeaderRow)->setChecked(true);
            last = child<QComboBox>(dlg, contact_ids::FirstColumn + 1);
        }
        // Ignoring the last-name column, so the imported lines have no last name.
        last->setCurrentIndex(0);
        EXPECT_EQ(child<QTableWidget>(dlg, contact_ids::Preview)->item(0, 0)->text(), "Ann");
        click(dlg, 1);
    });
    {
        ScopedMessageAnswer ok(MessageBox::IdOk);
        FileAnswers in({QString::fromStdString(d + "/found.csv")});
        view->onCommand(ids::ImportCsv);
        ASSERT_EQ(ok.asked().size(), 1u);
        EXPECT_EQ(ok.asked()[0].text, "2 contacts imported, 0 skipped");
    }
    // Lines without a last name, each added once by the CSV import.
    EXPECT_EQ(lines().count("Ann  "), 1);
    EXPECT_EQ(lines().count("Joanne  "), 1);
    // Six after the vCard import, plus two from the CSV.
    EXPECT_EQ(list()->count(), 8);
}

// A vCard file with no complete card imports nothing and leaves the document unmodified.
TEST_F(PhoneFindTest, AnImportWithNothingToAddLeavesTheDirectoryAsItWas) {
    const std::string d = test::freshDir("NothingToImport");
    // The card lacks END:VCARD, so it is skipped and the reason names its line.
    std::ofstream(d + "/none.vcf", std::ios::binary) << "BEGIN:VCARD\r\nFN:Cut off\r\n";
    ScopedMessageAnswer ok(MessageBox::IdOk);
    FileAnswers in({QString::fromStdString(d + "/none.vcf")});
    view->onCommand(ids::ImportVCard);
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text,
              "0 contacts imported, 1 skipped\n1 skipped: the card has no END:VCARD (at line 1).");
    // The directory stays as it was.
    EXPECT_EQ(list()->count(), 4);
    EXPECT_FALSE(doc->isModified());
}

// Dialing through a pseudo-terminal standing in for the modem on the port the settings choose.
class PhoneDialTest : public PhoneViewTest {
protected:
    // Every test first maps all four ports to a path that does not exist, so only a port mapped on
    // purpose can reach a device.
    void SetUp() override {
        PhoneViewTest::SetUp();
        // The settings file persists across tests, so all four ports are rewritten each time and a
        // mapping left by an earlier test cannot leak in.
        ProfileFile settings(ProfileFile::settingsPath());
        for (int port = 1; port <= 4; ++port) {
            settings.writeString("Ports", QStringLiteral("COM%1").arg(port),
                                 QString::fromStdString(test::runDir() + "/no-such-tty"));
        }
    }

    // Points one port name at a device path, typically the pseudo-terminal standing in for the
    // modem.
    void mapPort(int port, const std::string& device) {
        ProfileFile(ProfileFile::settingsPath())
            .writeString("Ports", QStringLiteral("COM%1").arg(port),
                         QString::fromStdString(device));
    }

    // Chooses the port in combo 544 by index, port minus one, and types the prefix before
    // confirming with OK.
    void setDial(int port, const QString& prefix) {
        whenShown<CDialSettingsDlg>([=](CDialSettingsDlg* d) {
            child<QComboBox>(d, 544)->setCurrentIndex(port - 1);
            child<QLineEdit>(d, 1080)->setText(prefix);
            click(d, 1);
        });
        view->onCommand(ids::DialSettings);
    }

    // Presses dial button id and returns the messages shown.
    QStringList press(int id) {
        // Answers every message with Ok and returns their texts, so a test can check how many
        // messages there were and what they said.
        ScopedMessageAnswer ok(MessageBox::IdOk);
        click(view, id);
        QStringList texts;
        for (const auto& request : ok.asked()) {
            texts << request.text;
        }
        return texts;
    }

    // True when nothing holds device open any more.
    static bool released(const std::string& device) {
        SerialPort port;
        return port.open(QString::fromStdString(device), SerialLineSettings{});
    }
};

// The work number goes to the mapped port after the prefix, and the port is released afterwards.
TEST_F(PhoneDialTest, WorkNumberGoesToTheModemAfterThePrefix) {
    test::PtyPair modem;
    mapPort(3, modem.path());
    setDial(3, "9");
    EXPECT_EQ(doc->header().dialSettings, "0101001124300");  // COM3 is "2"
    EXPECT_EQ(doc->header().dialPrefix, "9");
    EXPECT_EQ(view->dialPrefix(), "9");
    EXPECT_TRUE(doc->isModified());
    add({"ann", "", "", "", "555-1234", "", ""});

    const QStringList messages = press(ids::DialWork);
    ASSERT_EQ(messages.size(), 1);
    // The message shows the prefix and the number joined.
    EXPECT_TRUE(messages[0].startsWith("Dialing 9555-1234...\n\nWait for dial tones"))
        << messages[0].toStdString();
    // A tone-dial command: ATDT, the prefix, the number, then a carriage return.
    EXPECT_EQ(modem.received(), "ATDT9555-1234\r");
    // The port was closed after dialing.
    EXPECT_TRUE(released(modem.path()));
}

// Nothing is sent for an empty number or an unopenable port. A prefix and number longer than 44
// characters are refused, while 44 fit.
TEST_F(PhoneDialTest, EmptyNumberMissingDeviceAndLongNumbersSendNothing) {
    test::PtyPair modem;
    mapPort(1, modem.path());
    add({"ann", "", "", "555-0100", "", "", ""});
    // Dialing a missing number shows no message either.
    EXPECT_TRUE(press(ids::DialFax).isEmpty());  // no fax number: nothing happens

    setDial(2, "");  // COM2 is no device
    // COM2 still points at the path set up in SetUp, so the open fails with this one message.
    EXPECT_EQ(press(ids::DialHome), QStringList{"Unable to open communication port."});

    setDial(1, QString(37, '9'));  // with the 8 characters of 555-0100: 45
    const QStringList refused = press(ids::DialHome);
    ASSERT_EQ(refused.size(), 1);
    // The refusal names the 44-character limit.
    EXPECT_TRUE(refused[0].contains("44")) << refused[0].toStdString();
    // Nothing reached the modem after the refusal.
    EXPECT_EQ(modem.received(200), "");
    EXPECT_TRUE(released(modem.path()));

    // 36 nines plus the 8 characters of 555-0100 make exactly 44, which is accepted.
    setDial(1, QString(36, '9'));  // 44 fit
    EXPECT_EQ(press(ids::DialHome).size(), 1);
    EXPECT_EQ(modem.received(), "ATDT" + std::string(36, '9') + "555-0100\r");
}

// The port and prefix are stored in the file and read back. A cancelled settings dialog changes
// nothing.
TEST_F(PhoneDialTest, SettingsSurviveSaveAndReopenAndCancelChangesNothing) {
    // The trailing space of the prefix is kept through the save and the reopen.
    setDial(4, "1-800 ");
    const std::string path = test::freshDir("dial") + "/DIAL.PHN";
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    closeView();
    delete doc;

    doc = new CPhoneDoc;
    ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
    open();
    EXPECT_EQ(view->dialSettings(), "0101001134300");
    EXPECT_EQ(view->dialPrefix(), "1-800 ");

    whenShown<CDialSettingsDlg>([](CDialSettingsDlg* d) {
        // The port is changed, and then the dialog is cancelled.
        child<QComboBox>(d, 544)->setCurrentIndex(0);
        click(d, 2);
    });
    view->onCommand(ids::DialSettings);
    // The settings are unchanged and the document stays unmodified.
    EXPECT_EQ(view->dialSettings(), "0101001134300");
    EXPECT_FALSE(doc->isModified());
}

// Every change of an opened directory goes to its working copy, made by the change itself: the
// directory's files keep their bytes until Save.
TEST_F(PhoneViewTest, EveryChangeOfAnOpenedDirectoryLeavesItsFilesAloneUntilSave) {
    // Every change goes to a working copy made by the change itself, so the saved directory's
    // files keep their bytes until Save.
    const std::string d = test::freshDir("SharedBook");
    add({"Ann", "Lee", "", "", "", "", ""});
    add({"Bob", "Moss", "", "", "", "", ""});
    const std::string book = d + "/BOOK.PHN";
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(book)));
    PhoneEntry gus;
    gus.firstName = "Gus";
    gus.recId = 1;
    ASSERT_TRUE(PhoneTable(d + "/OTHER.DTP").append(gus).ok());
    std::ofstream(d + "/other.phn") << "x";
    std::ofstream(d + "/in.vcf") << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Eck;Eve;;;\r\nEND:VCARD\r\n";
    std::ofstream(d + "/in.csv") << "First Name,Last Name\r\nFay,Fox\r\n";
    // A snapshot of each file's name and bytes in the folder, used to compare before and after
    // each change.
    auto files = [&d] {
        std::map<std::string, std::string> bytes;
        for (const auto& entry : std::filesystem::directory_iterator(d)) {
            bytes[entry.path().filename().string()] = slurp(entry.path().string());
        }
        return bytes;
    };
    const auto saved = files();
    // Closes and reopens from the saved book, so each change starts from the saved state.
    auto reopen = [&] {
        closeView();
        delete doc;
        doc = new CPhoneDoc;
        ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(book)));
        open();
    };
    // Each kind of change the view offers, run once against a freshly opened book.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"add",
         [&] {
             add({"Cy", "", "", "", "", "", ""});
         }},
        {"edit",
         [&] {
             select("Ann Lee ");
             whenShown<CPhoneEntryDlg>([](CPhoneEntryDlg* dlg) {
                 child<QLineEdit>(dlg, 1010)->setText("Cy");
                 click(dlg, 1013);
             });
             view->onCommand(ids::Edit);
         }},
        {"delete",
         [&] {
             select("Ann Lee ");
             ScopedMessageAnswer yes(MessageBox::IdYes);
             view->onCommand(ids::Delete);
         }},
        {"merge",
         [&] {
             FileAnswers in({QString::fromStdString(d + "/other.phn")});
             view->onCommand(ids::Merge);
         }},
        {"vCard import",
         [&] {
             ScopedMessageAnswer ok(MessageBox::IdOk);
             FileAnswers in({QString::fromStdString(d + "/in.vcf")});
             view->onCommand(ids::ImportVCard);
         }},
        {"CSV import", [&] {
             whenShown<CsvMappingDlg>([](CsvMappingDlg* dlg) { click(dlg, 1); });
             ScopedMessageAnswer ok(MessageBox::IdOk);
             FileAnswers in({QString::fromStdString(d + "/in.csv")});
             view->onCommand(ids::ImportCsv);
         }}};
    // SCOPED_TRACE names the change in any failure inside this pass of the loop.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        reopen();
        // Right after opening, the document still shares the saved files.
        ASSERT_TRUE(doc->isShared());
        const QStringList before = lines();
        change();
        // The change itself gave the document its own working copy.
        EXPECT_FALSE(doc->isShared());
        EXPECT_NE(lines(), before);
        // Every file in the folder is byte for byte as saved.
        EXPECT_TRUE(files() == saved);
    }
    // Saves the state after the last change, the CSV import.
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(book)));
    // Only the save rewrites the directory's table.
    EXPECT_NE(slurp(d + "/BOOK.DTP"), saved.at("BOOK.DTP"));
    reopen();
    // Ann and Bob from the first save, plus Fay from the CSV import that was saved, make three.
    EXPECT_EQ(list()->count(), 3);
}

}  // namespace
}  // namespace ledgerly
