/*
 * Tests the file layer under every list document: making a new document's working pair in the
 * shared working folder, writing and reading the header, saving it with its table and index as a
 * triple, and opening it again. The fixture keeps one counter_ from which each newDocumentFiles
 * and openDocumentFiles call draws its working-copy number, so numbers run on across documents and
 * kinds within a test. addEntries writes the working table and index directly, as the view's first
 * table operations would. The failure tests swap in a FileSystem through setFileSystem and put the
 * POSIX one back before asserting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <cerrno>

#include "engine/engine.h"
#include "faulty_file_system.h"
#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "plain_list_doc.h"
#include "store/default_printer.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::fileExists;
using test::listFolder;
using test::readFile;
using test::storeData;
using test::writeFile;

// A second kind, to show the working-copy counter is shared.
class GlossaryLikeDoc : public test::PlainListDoc {
public:
    // The glossary kind gives its working names a different prefix and different extensions from
    // the phone documents, while both draw on the same counter.
    GlossaryLikeDoc() : PlainListDoc(kGlossaryKind) {}
};

class ListDocFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::freshDir("docs");
        tmp_ = test::freshWorkingFolder();
    }

    // Stands in for the first table operations of the view: the working pair comes into being.
    static void addEntries(const CListDoc& doc, const std::string& table,
                           const std::string& index) {
        writeFile(doc.workingTablePath(), table);
        writeFile(doc.workingIndexPath(), index);
    }

    std::string dir_;
    std::string tmp_;
    // Shared by every document in one test; starting at 0, the first working copy is numbered
    // 0001.
    std::uint16_t counter_ = 0;
};

TEST_F(ListDocFiles, NewTelephoneDocumentHasTheDefaults) {
    CPhoneDoc doc;
    // 300 is the printer's dots per inch, from which the default font height is derived.
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    EXPECT_TRUE(doc.isNewDocument());
    EXPECT_EQ(doc.workingTablePath(), tmp_ + "/DTP0001.DTP");
    EXPECT_EQ(doc.workingIndexPath(), tmp_ + "/DTP0001.DPX");
    // The first table operation creates the pair; the name is reserved.
    EXPECT_EQ(listFolder(tmp_), (std::set<std::string>{"DTP0001.TMP"}));
    EXPECT_EQ(doc.nextRecordId(), 1);
    // Allows five seconds between the stamp taken on creation and this check.
    EXPECT_LE(std::abs(static_cast<std::int64_t>(doc.creationTime()) - std::time(nullptr)), 5);
    EXPECT_EQ(doc.optionString(), "0100000000");
    const PhoneDocHeader& h = doc.header();
    EXPECT_EQ(h.returnAddress, "Type here your return address.");
    EXPECT_EQ(h.dialSettings, "0101001104300");
    EXPECT_EQ(h.labelRange, 1056);
    EXPECT_EQ(h.envelopeRange, 1055);
    EXPECT_EQ(h.rolodexHeight, 2.166f);
    FontDesc font = h.printerFont;
    EXPECT_EQ(font.height, -50);  // 12 points at 300 dots per inch
    EXPECT_EQ(font.faceName, "Arial");
    EXPECT_EQ(font.weight, 0);
    EXPECT_EQ(font.charSet, 255);
    EXPECT_EQ(font.pitchAndFamily, 0x31);
    EXPECT_EQ(h.returnAddressFont, font);
    // The height is 12 points at the given dpi, made negative: 12 × 96 / 72 = 16 and 12 × 600 / 72
    // = 100.
    EXPECT_EQ(defaultDocumentFont(96).height, -16);
    EXPECT_EQ(defaultDocumentFont(600).height, -100);
}

TEST_F(ListDocFiles, DefaultPrinterIsTheSystemsOrTheBuiltInPdfPrinter) {
    DefaultPrinter printer = queryDefaultPrinter();
    ASSERT_TRUE(printer.status.ok()) << printer.status.message;
    // An empty name means no system printer was found, so the built-in PDF printer at 300 dpi is
    // used.
    if (printer.name.isEmpty()) {
        EXPECT_EQ(printer.dotsPerInchY, 300);
    } else {
        EXPECT_GT(printer.dotsPerInchY, 0);
    }
}

TEST_F(ListDocFiles, HeaderRoundTripsWithALongReturnAddress) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    PhoneDocHeader& h = doc.header();
    h.printMode = 3;
    h.labelHeight = 1.25f;
    h.labelWidth = 2.75f;
    h.labelsPerRow = 3;
    h.labelFields = "011";
    h.envelopeAddress = PhoneDocHeader::kBusinessAddress;
    // A 300-character return address checks that a long string round-trips whole.
    h.returnAddress = std::string(300, 'r');
    h.specialMessage = "PERSONAL";
    h.rolodexGap = 0.25f;
    h.printerFont.height = -42;
    h.printerFont.weight = 700;
    h.printerFont.italic = 1;
    h.returnAddressFont.underline = 1;
    h.returnAddressFont.faceName = "Liberation Serif";
    h.dialSettings = "1111111111111";
    h.dialPrefix = "9,";
    doc.setOptionString("2011100000");
    // Two ids are taken, so the next id saved and read back is 3.
    doc.takeNextRecordId();
    doc.takeNextRecordId();
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());

    std::string bytes = readFile(dir_ + "/A.PHN");
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03"
                                              "1.0\x03\x00\x00\x00",
                                              8));
    // The long return address appears in the file as one run of its 300 characters behind a fixed
    // prefix.
    EXPECT_NE(bytes.find(std::string("\xFF\x2C\x01") + std::string(300, 'r')), std::string::npos);

    // Frees this document's working pair before the second document opens the same file.
    doc.releaseWorkingCopy();
    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    // Header equality covers every field set above, fonts included.
    EXPECT_EQ(back.header(), h);
    EXPECT_EQ(back.nextRecordId(), 3);
    EXPECT_EQ(back.creationTime(), doc.creationTime());
    EXPECT_EQ(back.optionString(), "2011100000");
    EXPECT_EQ(back.versionRead(), "1.0");
    EXPECT_FALSE(back.isNewDocument());
}

TEST_F(ListDocFiles, SaveWritesTheTripleAndASecondSaveReplacesIt) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    addEntries(doc, "table one", "index one");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    // The table and index are stored beside the header under its base name, each with its own
    // extension.
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "table one");
    EXPECT_FALSE(doc.isNewDocument());

    addEntries(doc, "table two", "index two");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "table two");
    EXPECT_EQ(readFile(dir_ + "/A.DPX"), "index two");
    // Saving copies the working files out; the working table stays in place for further changes.
    EXPECT_EQ(readFile(doc.workingTablePath()), "table two");  // still in use

    // Save As under another name leaves the first triple alone.
    doc.setSaveAs(true);
    // With Save As set, the save goes to B.*, and the flag is cleared once it succeeds.
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/B.PHN").ok());
    EXPECT_FALSE(doc.isSaveAs());
    EXPECT_EQ(readFile(dir_ + "/B.DTP"), "table two");
    // Three files for A and three for B.
    EXPECT_EQ(listFolder(dir_).size(), 6u);
}

TEST_F(ListDocFiles, OpenWithTheTableMissingShowsEmptyAndSavesFine) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    // A document with no entries never wrote a working table, so only the header is saved.
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN"}));  // no entries, no table
    doc.releaseWorkingCopy();

    CPhoneDoc opened;
    ASSERT_TRUE(opened.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    // Opening found no table to copy, so the working table does not exist until it is written.
    EXPECT_FALSE(fileExists(opened.workingTablePath()));
    addEntries(opened, "entries", "index");
    EXPECT_TRUE(opened.saveDocumentFiles(dir_ + "/A.PHN").ok());
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "entries");
}

TEST_F(ListDocFiles, ANewDocumentSavedOverAnOldNameDropsTheOldEntries) {
    // A table and index left under the target name that do not belong to the new document.
    writeFile(dir_ + "/A.DTP", "a stranger's entries");
    writeFile(dir_ + "/A.DPX", "their index");
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    // The new document has no entries, so the save removes those files, and the header is never
    // paired with old entries.
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN"}));
}

TEST_F(ListDocFiles, CloseRemovesTheWorkingPairAndNumbersRunAcrossKinds) {
    CPhoneDoc phones;
    GlossaryLikeDoc glossary;
    ASSERT_TRUE(phones.newDocumentFiles(counter_, 300).ok());
    ASSERT_TRUE(glossary.newDocumentFiles(counter_, 300).ok());
    EXPECT_EQ(phones.workingTablePath(), tmp_ + "/DTP0001.DTP");
    // The glossary takes number 2 from the same counter, with its kind's prefix DTG and the
    // extensions .DTG and .DGX.
    EXPECT_EQ(glossary.workingTablePath(), tmp_ + "/DTG0002.DTG");
    EXPECT_EQ(glossary.workingIndexPath(), tmp_ + "/DTG0002.DGX");
    addEntries(phones, "t", "i");
    addEntries(glossary, "t", "i");
    // Releasing the phone document removes its .TMP, .DTP and .DPX; the glossary's three stay.
    phones.releaseWorkingCopy();
    EXPECT_EQ(listFolder(tmp_),
              (std::set<std::string>{"DTG0002.TMP", "DTG0002.DTG", "DTG0002.DGX"}));
    phones.releaseWorkingCopy();  // closing twice is harmless

    // A name left by a crash is skipped.
    writeFile(tmp_ + "/DTP0003.DTP", "left behind");
    CPhoneDoc third;
    ASSERT_TRUE(third.newDocumentFiles(counter_, 300).ok());
    EXPECT_EQ(third.workingTablePath(), tmp_ + "/DTP0004.DTP");
}

TEST_F(ListDocFiles, CompressedTableBesideALowerCaseNameIsExpandedOnOpen) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/a.phn").ok());
    // An upper-case table and a lower-case index beside a lower-case header, both stored in the
    // compressed form of the .szdd data files.
    writeFile(dir_ + "/A.DTP", readFile(storeData("table.szdd")));
    writeFile(dir_ + "/a.dpx", readFile(storeData("index.szdd")));
    doc.releaseWorkingCopy();

    CPhoneDoc opened;
    ASSERT_TRUE(opened.openDocumentFiles(dir_ + "/a.phn", counter_).ok());
    EXPECT_EQ(readFile(opened.workingTablePath()), readFile(storeData("table.raw")));
    EXPECT_EQ(readFile(opened.workingIndexPath()), readFile(storeData("index.raw")));
    // Saving replaces the files it found rather than adding upper-case twins.
    ASSERT_TRUE(opened.saveDocumentFiles(dir_ + "/a.phn").ok());
    // Names found on open are reused on save, case included.
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"a.phn", "A.DTP", "a.dpx"}));
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), readFile(storeData("table.raw")));
}

TEST_F(ListDocFiles, AFailedWriteKeepsTheOldTripleAndTheWorkingCopy) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    addEntries(doc, "saved entries", "saved index");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    std::string savedHeader = readFile(dir_ + "/A.PHN");

    const std::string newTable(200000, 'n');
    addEntries(doc, newTable, std::string(1000, 'x'));
    doc.header().specialMessage = "CHANGED";
    // Each pass makes a different one of the three files fail to write; the saved triple and the
    // working copy must come through unchanged each time.
    for (const char* failing : {"A.PHN", "A.DTP", "A.DPX"}) {
        SCOPED_TRACE(failing);
        test::FaultyFileSystem fs;
        fs.failWrites(failing, 100);
        doc.setFileSystem(&fs);
        FileStatus st = doc.saveDocumentFiles(dir_ + "/A.PHN");
        // Restored within the pass, since fs is destroyed at its end and the next save must not
        // reach it.
        doc.setFileSystem(&FileSystem::posix());
        EXPECT_FALSE(st.ok());
        // The error message names the file that failed.
        EXPECT_NE(st.message.find(failing), std::string::npos) << st.message;
        EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
        EXPECT_EQ(readFile(dir_ + "/A.PHN"), savedHeader);
        EXPECT_EQ(readFile(dir_ + "/A.DTP"), "saved entries");
        EXPECT_EQ(readFile(dir_ + "/A.DPX"), "saved index");
        EXPECT_TRUE(readFile(doc.workingTablePath()) == newTable);
    }
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());  // the next Save tries again
    EXPECT_TRUE(readFile(dir_ + "/A.DTP") == newTable);
}

// The engine's Env is the door of the document files too: a disk that is full there fails the
// save the same way.
class FullDiskEnv : public engine::Env {
public:
    // Every write fails with ENOSPC, as a full disk would report.
    bool writeAt(int, const void*, size_t, off_t) override {
        errno = ENOSPC;
        return false;
    }
};

TEST_F(ListDocFiles, AFullDiskBehindTheEnginesEnvFailsTheSaveCleanly) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    addEntries(doc, "saved", "index");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    std::string header = readFile(dir_ + "/A.PHN");

    FullDiskEnv env;
    // EnvFileSystem sends the document's file writes through env, so the save meets the failing
    // writeAt.
    EnvFileSystem full(&env);
    addEntries(doc, "changed", "index");
    doc.setFileSystem(&full);
    FileStatus st = doc.saveDocumentFiles(dir_ + "/A.PHN");
    doc.setFileSystem(&FileSystem::posix());
    EXPECT_FALSE(st.ok());
    // The message carries the system's text for ENOSPC.
    EXPECT_NE(st.message.find("No space left"), std::string::npos) << st.message;
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
    EXPECT_EQ(readFile(dir_ + "/A.PHN"), header);
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "saved");
}

TEST_F(ListDocFiles, AFolderWeCannotWriteToFailsTheSaveAndLosesNothing) {
    // Root ignores the folder's write permission, so the save would not fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes everywhere";
    }
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    addEntries(doc, "entries", "index");
    std::string locked = test::freshDir("locked");
    ::chmod(locked.c_str(), 0555);
    // Saved while the folder is mode 0555; write access is given back before the checks.
    FileStatus st = doc.saveDocumentFiles(locked + "/A.PHN");
    ::chmod(locked.c_str(), 0755);
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message.find("Permission denied"), std::string::npos);
    // The failed save left nothing in the folder.
    EXPECT_TRUE(listFolder(locked).empty());
    EXPECT_EQ(readFile(doc.workingTablePath()), "entries");
}

}  // namespace
}  // namespace ledgerly
