/*
 * Drives a phone document through the framework entry points a window would call (new, save,
 * close, open and command updates) and checks the modified flag, the title, the status counts and
 * the working folder after each step. SetUp clears the process-wide status counts, the list
 * overflow flag and the working-copy counter, so each test numbers its working copies from one.
 * ScopedMessageAnswer answers every message box with OK and records it, which lets a test assert
 * that an error was shown or that nothing was asked.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "store/list_fill.h"
#include "store/status_counts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::listFolder;
using test::readFile;
using test::writeFile;

// The framework's steps of a list document: messages, the modified flag, shared values.
class ListDocFramework : public ::testing::Test {
protected:
    void SetUp() override {
        statusCounts() = {};
        listOverflowFlag() = false;
        // Reset so the first working copy a test makes gets number 1, which the counter and path
        // checks below rely on.
        CListDoc::workingCopyCounter() = 0;
        dir_ = test::freshDir("framework");
        tmp_ = test::freshWorkingFolder();
    }
    QString path(const char* name) const { return QString::fromStdString(dir_ + "/" + name); }

    std::string dir_;
    std::string tmp_;
};

TEST_F(ListDocFramework, NewSaveCloseReopenKeepsTheHeaderAndEntries) {
    ScopedMessageAnswer answers(MessageBox::IdOk);
    auto* doc = new CPhoneDoc;
    ASSERT_TRUE(doc->onNewDocument());
    // onNewDocument made a working copy, so the shared counter moved from the 0 set in SetUp to 1.
    EXPECT_EQ(CListDoc::workingCopyCounter(), 1);
    EXPECT_EQ(doc->header().printerFont.height, -50);  // the built-in 300-dpi printer
    doc->header().specialMessage = "AIR MAIL";
    writeFile(doc->workingTablePath(), "entries");
    writeFile(doc->workingIndexPath(), "index");
    doc->setModified();

    CommandState state;
    ASSERT_TRUE(doc->onUpdateCommand(cmd::FileSave, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(doc->doSave(path("A.PHN")));
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->title(), "A.PHN");
    // Once saved and unmodified, File Save is still handled here but is greyed out.
    ASSERT_TRUE(doc->onUpdateCommand(cmd::FileSave, state));
    EXPECT_FALSE(state.enabled);

    // Any value other than -1 will do: closing must reset the file count to -1.
    statusCounts().fileCount = 12;
    doc->onCloseDocument();
    EXPECT_EQ(statusCounts().fileCount, -1);
    // Closing deleted the working pair and its reserved name, leaving the working folder empty.
    EXPECT_TRUE(listFolder(tmp_).empty());
    EXPECT_TRUE(answers.asked().empty());

    auto* back = new CPhoneDoc;
    ASSERT_TRUE(back->onOpenDocument(path("A.PHN")));
    EXPECT_EQ(back->header().specialMessage, "AIR MAIL");
    // The entries are read in place until the first change makes the working copy.
    EXPECT_TRUE(back->isShared());
    EXPECT_TRUE(back->workingTablePath().empty());
    ASSERT_TRUE(back->makeWorkingCopy().ok());
    EXPECT_EQ(readFile(back->workingTablePath()), "entries");
    // Number 2 because the counter is not reset between the two documents, and the first took 1.
    EXPECT_EQ(back->workingTablePath(), tmp_ + "/DTP0002.DTP");
    back->onCloseDocument();
}

TEST_F(ListDocFramework, ADamagedFileShowsTheErrorAndOpensNothing) {
    ScopedMessageAnswer answers(MessageBox::IdOk);
    // Content that onOpenDocument cannot read as a header; the test checks the error shown, not
    // the format.
    writeFile(dir_ + "/BAD.PHN",
              "\x03"
              "1.0\x01");
    CPhoneDoc doc;
    EXPECT_FALSE(doc.onOpenDocument(path("BAD.PHN")));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains("BAD.PHN"));
    // The failed open left no working copy behind.
    EXPECT_TRUE(listFolder(tmp_).empty());
}

TEST_F(ListDocFramework, AFailedSaveKeepsTheDocumentModified) {
    ScopedMessageAnswer answers(MessageBox::IdOk);
    CPhoneDoc doc;
    ASSERT_TRUE(doc.onNewDocument());
    writeFile(doc.workingTablePath(), "entries");
    doc.setModified();
    // The folder does not exist, so the write fails and the document must stay as it was.
    EXPECT_FALSE(doc.doSave(path("missing-folder/A.PHN")));
    EXPECT_TRUE(doc.isModified());
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains("A.PHN"));
    EXPECT_EQ(readFile(doc.workingTablePath()), "entries");
    // A failed save does not adopt the new path as the document's name.
    EXPECT_TRUE(doc.pathName().isEmpty());
}

TEST_F(ListDocFramework, PrintAndExportAreDisabledWhileTheListIsEmpty) {
    CPhoneDoc doc;
    for (int id : {cmd::FilePrint, cmd::FilePrintPreview, CListDoc::kExportCommand}) {
        CommandState state;
        EXPECT_TRUE(doc.onUpdateCommand(id, state));
        EXPECT_FALSE(state.enabled);
        EXPECT_FALSE(doc.onCommand(id));  // a disabled command is not handled
    }
    // setPrintEnabled(true) stands for a non-empty list; from then on the document neither greys
    // out nor takes these commands.
    doc.setPrintEnabled(true);
    for (int id : {cmd::FilePrint, cmd::FilePrintPreview, CListDoc::kExportCommand}) {
        CommandState state;
        EXPECT_FALSE(doc.onUpdateCommand(id, state));  // left to the view
        EXPECT_FALSE(doc.onCommand(id));
    }
}

}  // namespace
}  // namespace ledgerly
