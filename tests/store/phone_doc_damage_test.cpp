#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <random>

#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::listFolder;
using test::readFile;
using test::writeFile;

// Damaged, truncated and foreign document files: the archive error or a reading within the
// rules, never a crash, and nothing on disk changed.
class PhoneDocDamage : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::freshDir("damage");
        tmp_ = test::freshWorkingFolder();
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        doc.header().returnAddress = std::string(300, 'x');
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/GOOD.PHN").ok());
        good_ = readFile(dir_ + "/GOOD.PHN");
    }

    FileStatus openBytes(const std::string& bytes, CPhoneDoc* doc) {
        writeFile(dir_ + "/X.PHN", bytes);
        writeFile(dir_ + "/X.DTP", "table");
        FileStatus st = doc->openDocumentFiles(dir_ + "/X.PHN", counter_);
        EXPECT_EQ(readFile(dir_ + "/X.PHN"), bytes);
        EXPECT_EQ(readFile(dir_ + "/X.DTP"), "table");
        return st;
    }

    std::string dir_;
    std::string tmp_;
    std::string good_;
    std::uint16_t counter_ = 0;
};

TEST_F(PhoneDocDamage, EveryTruncationIsTheArchiveErrorNamingTheFile) {
    for (std::size_t cut = 0; cut < good_.size(); ++cut) {
        CPhoneDoc doc;
        FileStatus st = openBytes(good_.substr(0, cut), &doc);
        ASSERT_EQ(st.code, FileStatus::Code::Corrupt) << "cut at " << cut;
        EXPECT_NE(st.message.find("X.PHN"), std::string::npos);
        EXPECT_TRUE(doc.workingTablePath().empty());
    }
    EXPECT_TRUE(listFolder(tmp_).empty());  // no working copy was left behind
}

TEST_F(PhoneDocDamage, AStringLengthPastTheEndIsTheArchiveError) {
    std::string bytes = good_;
    std::size_t at = bytes.find(std::string("\xFF\x2C\x01", 3));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = '\x7F';  // the return address now claims 32,556 bytes
    CPhoneDoc doc;
    EXPECT_EQ(openBytes(bytes, &doc).code, FileStatus::Code::Corrupt);
}

TEST_F(PhoneDocDamage, LongFaceNamesAreCutAndShortFixedTextsCompleted) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    doc.header().printerFont.faceName = QString(200, 'F');  // as a foreign writer might
    doc.header().labelFields = "1";
    doc.header().dialSettings = "";
    doc.setOptionString("");
    doc.header().labelHeight = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/F.PHN").ok());
    doc.releaseWorkingCopy();

    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/F.PHN", counter_).ok());
    EXPECT_EQ(back.header().printerFont.faceName, QString(31, 'F'));
    EXPECT_EQ(back.header().labelFields, "110");
    EXPECT_EQ(back.header().dialSettings, "0101001104300");
    EXPECT_EQ(back.optionString().size(), 10u);
    EXPECT_EQ(back.header().labelHeight, 1.0f);
}

TEST_F(PhoneDocDamage, ForeignAndHugeFilesNeverCrash) {
    std::string huge(10u << 20, '\xFF');  // every string claims 65,535 bytes
    std::string windows = good_;
    std::size_t at = windows.find("FIRST CLASS");
    windows.replace(at, 5, "F\xC9RST");  // Windows-1252 E acute
    for (const std::string& bytes :
         {std::string(), std::string("\x00", 1), huge, std::string(5000, '\0'), windows}) {
        CPhoneDoc doc;
        FileStatus st = openBytes(bytes, &doc);
        if (st.ok()) {
            EXPECT_EQ(doc.optionString().size(), 10u);
            EXPECT_LE(doc.header().printerFont.faceName.toUtf8().size(), 31);
            doc.releaseWorkingCopy();
        }
    }
    CPhoneDoc doc;
    ASSERT_TRUE(openBytes(windows, &doc).ok());
    EXPECT_EQ(doc.header().specialMessage, "F\xC3\x89RST CLASS");
}

TEST_F(PhoneDocDamage, RandomlyDamagedHeadersOpenOrFailCleanly) {
    std::mt19937 random(4);  // fixed: the same damage every run
    int opened = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good_;
        int hits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < hits; ++i) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        CPhoneDoc doc;
        FileStatus st = openBytes(bytes, &doc);
        if (st.ok()) {
            ++opened;
            EXPECT_EQ(doc.optionString().size(), 10u);
            EXPECT_EQ(doc.header().dialSettings.size(), 13u);
            EXPECT_LE(doc.header().returnAddressFont.faceName.toUtf8().size(), 31);
            doc.releaseWorkingCopy();
        } else {
            EXPECT_FALSE(st.message.empty());
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(listFolder(tmp_).empty());
}

}  // namespace
}  // namespace ledgerly

namespace ledgerly {
namespace {

TEST_F(PhoneDocDamage, WindowsTextsGoBackByteForByteUnlessEdited) {
    // Written on Windows: Windows-1252 bytes, one of them (0x81) without a character, a face
    // name of 31 accented letters (62 bytes as UTF-8), accents inside the option string.
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    doc.header().returnAddress =
        "Stra\xDF"
        "e 1";
    doc.header().specialMessage = "\x81\x80 PAR AVION";
    doc.header().printerFont.faceName = QString(31, 'q');  // its bytes become 0xE9 below
    doc.header().dialPrefix = "9\xB0";
    doc.setOptionString("0100000\xE9\xE9\xE9");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/W.PHN").ok());
    doc.releaseWorkingCopy();  // gives up the document's lock
    std::string windows = readFile(dir_ + "/W.PHN");
    const std::size_t face = windows.find(std::string(31, 'q'));
    ASSERT_NE(face, std::string::npos);
    windows.replace(face, 31, std::string(31, '\xE9'));
    writeFile(dir_ + "/W.PHN", windows);

    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/W.PHN", counter_).ok());
    EXPECT_EQ(back.header().returnAddress,
              "Stra\xC3\x9F"
              "e 1");
    std::string accents;  // cut to 31 bytes as UTF-8: 15 letters
    for (int i = 0; i < 15; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(back.header().printerFont.faceName, QString::fromStdString(accents));
    ASSERT_TRUE(back.saveDocumentFiles(dir_ + "/W.PHN").ok());
    EXPECT_EQ(readFile(dir_ + "/W.PHN"), windows);

    // An edited text is written as UTF-8; the others keep their bytes.
    back.header().returnAddress = "Gasse 2";
    ASSERT_TRUE(back.saveDocumentFiles(dir_ + "/W.PHN").ok());
    const std::string edited = readFile(dir_ + "/W.PHN");
    EXPECT_EQ(edited.find("Stra\xDF"), std::string::npos);
    EXPECT_NE(edited.find("Gasse 2"), std::string::npos);
    EXPECT_NE(edited.find(std::string(31, '\xE9')), std::string::npos);
    EXPECT_NE(edited.find("\x81\x80 PAR AVION"), std::string::npos);
}

}  // namespace
}  // namespace ledgerly

namespace ledgerly {
namespace {

TEST_F(PhoneDocDamage, FifoOrDeviceAsDocumentOrTableFailsAtOnce) {
    ASSERT_EQ(::mkfifo((dir_ + "/P.PHN").c_str(), 0600), 0);
    CPhoneDoc doc;
    FileStatus st = doc.openDocumentFiles(dir_ + "/P.PHN", counter_);
    EXPECT_EQ(st.message, "Cannot open " + dir_ + "/P.PHN: it is not a regular file");
    EXPECT_TRUE(doc.workingTablePath().empty());

    // A good header whose table is a FIFO: the open fails and leaves no working copy.
    writeFile(dir_ + "/Q.PHN", good_);
    ASSERT_EQ(::mkfifo((dir_ + "/Q.DTP").c_str(), 0600), 0);
    st = doc.openDocumentFiles(dir_ + "/Q.PHN", counter_);
    EXPECT_EQ(st.message, "Cannot open " + dir_ + "/Q.DTP: it is not a regular file");
    EXPECT_EQ(listFolder(tmp_), std::set<std::string>{});
}

// A table the engine cannot use is told against the document the user opened, with what is
// wrong with its table, never as if the document file itself were the table.
TEST_F(PhoneDocDamage, ADamagedTableIsToldAgainstTheDocumentWithItsReason) {
    CPhoneDoc doc;
    ASSERT_TRUE(openBytes(good_, &doc).ok());
    FileStatus st;
    EXPECT_EQ(PhoneTable(doc, dir_ + "/X.PHN").count(&st), 0);
    EXPECT_EQ(st.message.rfind(dir_ + "/X.PHN cannot be opened: its table is damaged (", 0), 0u)
        << st.message;
    EXPECT_EQ(st.message.find("X.DTP"), std::string::npos) << st.message;
}

}  // namespace
}  // namespace ledgerly
