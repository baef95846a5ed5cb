// Header and footer codes and the time choice.
#include <gtest/gtest.h>
#include <utime.h>
#include <QFile>

#include "platform/print/page_setup.h"
#include "test_env.h"

using namespace ledgerly;

// Only the first "&p" becomes the page number and only the first "&f" becomes the file name. The
// codes are case-sensitive, and an empty name leaves nothing after the prefix.
TEST(PageSetup, ExpandsTheFirstPageCodeThenTheFirstFileCode) {
    struct Case {
        QString text;
        QString file;
        int page;
        QString expanded;
    };
    const std::vector<Case> cases = {
        {"File: &f", "Text: Untitled1", 1, "File: Text: Untitled1"},
        {"Page: &p", "/home/a/notes.txt", 1, "Page: 1"},
        {"Page: &p", "", 120, "Page: 120"},
        {"&p of &p", "x", 3, "3 of &p"},
        {"&f and &f", "a.txt", 1, "a.txt and &f"},
        {"Plain header", "a.txt", 7, "Plain header"},
        {"&P &F", "a.txt", 2, "&P &F"},
        {"File: &f", "", 1, "File: "},
        // The page code goes first, so a file name holding "&p" is not touched.
        {"&f &p", "/tmp/&p.txt", 4, "/tmp/&p.txt 4"},
        {"", "a.txt", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expandHeaderFooter(c.text, c.file, c.page), c.expanded) << c.text.toStdString();
    }
}

TEST(PageSetup, DefaultsAreTheDocumentedOnes) {
    const PageSetupValues v;
    EXPECT_EQ(v.header, "File: &f");
    EXPECT_EQ(v.footer, "Page: &p");
    EXPECT_EQ(v.headerTime, 0);
    EXPECT_EQ(v.footerTime, 0);
}

// Choice 0 takes the file's modification time as local time, and choice 1 takes the given reading.
// A name that is not an existing file, whether unsaved or deleted, falls back to the reading,
// which lies far from the file's time.
TEST(PageSetup, FileTimeComesFromASavedFileOtherwiseNow) {
    const std::string dir = test::freshDir("times");
    const QString path = QString::fromStdString(dir + "/saved.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Sets both the access and the modification time to 1000000000 seconds after the Unix epoch.
    utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(::utime(path.toLocal8Bit().constData(), &times), 0);
    const ClockReading now{makeDateTime(*makeDate(2150, 3, 4), 9, 45), 30};
    EXPECT_EQ(chooseTime(0, path, now), localTimeOf(1000000000));
    EXPECT_EQ(chooseTime(1, path, now), now) << "System Time";
    EXPECT_EQ(chooseTime(0, "Text: Untitled1", now), now) << "an unsaved document";
    EXPECT_EQ(chooseTime(0, QString::fromStdString(dir + "/gone.txt"), now), now);
}
