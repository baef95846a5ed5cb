// `ledgerly --print-to` on telephone directories: the built program prints each print mode into
// a PDF without a window, read back with pdftotext.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

#include "command_answers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "store/list_doc.h"
#include "test_env.h"

using namespace ledgerly;

namespace {

// A saved directory of three entries in the given print mode.
QString directory(const std::string& dir, int mode) {
    CPhoneDoc doc;
    EXPECT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    PhoneTable table(doc.workingTablePath());
    const char* const people[][4] = {{"Ann", "Lee", "555-0101", "1 Elm Road\r\nSpringfield"},
                                     {"Bob", "Ray", "", "2 Oak Lane"},
                                     {"Cy", "Zed", "555-0303", "3 Pine Way"}};
    std::int32_t id = 1;
    for (const auto& p : people) {
        PhoneEntry e;
        e.firstName = p[0];
        e.lastName = p[1];
        e.homePhone = p[2];
        e.homeAddress = p[3];
        e.recId = id++;
        EXPECT_TRUE(table.append(e).ok());
    }
    doc.header().printMode = static_cast<std::int16_t>(mode);
    const std::string path = dir + "/mode" + std::to_string(mode) + ".phn";
    EXPECT_TRUE(doc.saveDocumentFiles(path).ok());
    doc.releaseWorkingCopy();
    return QString::fromStdString(path);
}

}  // namespace

TEST(PrintToDirectory, EveryPrintModeReachesThePdf) {
    const std::string dir = test::freshDir("print-to-phn");
    struct Case {
        int mode;
        QStringList shown;
        int pages;
    };
    const Case cases[] = {
        {0, {"File: ", "mode0.phn", "Page: 1", "Ann Lee", "555-0101 (H)", "Cy Zed"}, 1},
        {1, {"Ann Lee", "Bob Ray", "555-0303 (H)", "Page: 1"}, 1},
        {2, {"Ann Lee", "1 Elm Road", "Springfield", "Bob Ray", "2 Oak Lane"}, 1},
        {3, {"FIRST CLASS", "Place", "Stamp", "Here", "Ann Lee", "Type here your return"}, 1},
        {4, {"Ann", "Lee", "555-0101 (H)", "(W)", "(F)", "Cy"}, 1},
    };
    for (const Case& c : cases) {
        const QString doc = directory(dir, c.mode);
        const QString pdf = QString::fromStdString(dir) + QStringLiteral("/mode%1.pdf").arg(c.mode);
        int rc = -1;
        const QString said =
            test::runProgram(QStringLiteral(LEDGERLY_BINARY), {"--print-to", pdf, doc}, &rc);
        ASSERT_EQ(rc, 0) << said.toStdString();
        const QString text = test::runProgram(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        for (const QString& s : c.shown) {
            EXPECT_TRUE(text.contains(s)) << "mode " << c.mode << ": " << s.toStdString() << "\n"
                                          << text.toStdString();
        }
        const QString info = test::runProgram(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
    }
    // A damaged directory is refused with a message and no PDF.
    const QString broken = QString::fromStdString(dir) + "/broken.phn";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x03");
    f.close();
    int rc = 0;
    const QString said =
        test::runProgram(QStringLiteral(LEDGERLY_BINARY),
                         {"--print-to", QString::fromStdString(dir) + "/b.pdf", broken}, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(said.contains("broken.phn")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir) + "/b.pdf"));
}
