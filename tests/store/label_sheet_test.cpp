// The sheet of a label printout: kept after a document's last item only when used, the grid
// and pages it gives, and "Stock..." with a catalogue and without one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialog_driver.h"
#include "file_helpers.h"
#include "glossary/glossary_doc.h"
#include "phones/labels_dlg.h"
#include "phones/phone_doc.h"
#include "platform/message_box.h"
#include "store/label_sheet.h"
#include "store/label_stock_dlg.h"
#include "test_env.h"

using namespace ledgerly;
using test::child;

namespace {

LabelSheet stockSheet(std::int16_t row, std::int16_t column) {
    LabelSheet s;
    s.stock = "Sample 3010";
    s.paperWidth = 8.5f;
    s.paperHeight = 11.0f;
    s.rows = 10;
    s.rowStep = 1.0f;
    s.startRow = row;
    s.startColumn = column;
    return s;
}

std::string saved(CListDoc& doc, const std::string& path) {
    EXPECT_TRUE(doc.saveDocumentFiles(path).ok());
    return test::readFile(path);
}

// XDG_DATA_DIRS pointing at a folder whose catalogue is the sample one (or none), for the life
// of the object.
class CatalogueAt {
public:
    explicit CatalogueAt(bool present) : saved_(qgetenv("XDG_DATA_DIRS")) {
        const std::string dir = test::freshDir(present ? "catalogue" : "no-catalogue");
        if (present) {
            const QString to = QString::fromStdString(dir + "/libglabels-3.0/templates");
            QDir().mkpath(to);
            for (const char* name : {"paper-sizes.xml", "sample-templates.xml"}) {
                QFile::copy(QString::fromStdString(test::dataDir() + "/label-stock/") + name,
                            to + "/" + name);
            }
        }
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dir));
    }
    ~CatalogueAt() { qputenv("XDG_DATA_DIRS", saved_); }

private:
    QByteArray saved_;
};

}  // namespace

TEST(LabelSheet, KeptAfterTheLastItemOnlyWhileUsed) {
    const std::string dir = test::freshDir("sheets-kept");
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    const std::string plain = saved(doc, dir + "/plain.phn");

    LabelSheet cards;
    cards.startRow = 2;  // a start alone, on typed sizes
    doc.labelSheets().set("labels", stockSheet(2, 2));
    doc.labelSheets().set("rolodex", cards);
    const std::string used = saved(doc, dir + "/used.phn");
    ASSERT_GT(used.size(), plain.size());
    EXPECT_EQ(used.substr(0, plain.size()), plain);  // the items as they were, then the sheets

    CPhoneDoc reopened;
    ASSERT_TRUE(  // read-only: doc keeps the file it saved locked
        reopened.openDocumentFiles(dir + "/used.phn", CListDoc::workingCopyCounter(), true).ok());
    EXPECT_EQ(reopened.labelSheets().get("labels"), stockSheet(2, 2));
    EXPECT_EQ(reopened.labelSheets().get("rolodex"), cards);
    EXPECT_EQ(reopened.labelSheets().get("diskette"), LabelSheet{});
    EXPECT_EQ(reopened.header(), doc.header());
    reopened.releaseWorkingCopy();

    // Back to the typed sizes and the first label: the file is the plain one again.
    doc.labelSheets().set("labels", LabelSheet{});
    doc.labelSheets().set("rolodex", LabelSheet{});
    EXPECT_EQ(saved(doc, dir + "/again.phn"), plain);
    doc.releaseWorkingCopy();

    // Bytes after the last item that are not whole sheets of ours are no sheets at all; the
    // document itself opens as ever.
    for (const std::string& tail :
         {used.substr(0, used.size() - 3), plain + "bytes of another program",
          plain + std::string("\x15Ledgerly label sheets\x07", 23)}) {
        test::writeFile(dir + "/tail.phn", tail);
        CPhoneDoc other;
        ASSERT_TRUE(
            other.openDocumentFiles(dir + "/tail.phn", CListDoc::workingCopyCounter()).ok());
        EXPECT_TRUE(other.labelSheets().empty());
        EXPECT_EQ(other.header(), doc.header());
        other.releaseWorkingCopy();
    }
}

TEST(LabelSheet, GlossaryKeepsItsDisketteSheet) {
    const std::string dir = test::freshDir("sheets-glossary");
    CGlossaryDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    doc.labelSheets().set("diskette", stockSheet(3, 1));
    saved(doc, dir + "/g.gls");
    doc.releaseWorkingCopy();
    CGlossaryDoc reopened;
    ASSERT_TRUE(reopened.openDocumentFiles(dir + "/g.gls", CListDoc::workingCopyCounter()).ok());
    EXPECT_EQ(reopened.labelSheets().get("diskette"), stockSheet(3, 1));
    reopened.releaseWorkingCopy();
}

TEST(LabelSheet, StartSkipsTheUsedLabelsOfTheFirstPage) {
    const struct {
        int row, column, perRow, skipped;
    } cases[] = {
        {1, 1, 3, 0}, {1, 2, 3, 1},
        {2, 2, 3, 4}, {2, 9, 3, 5},  // a column past the row's end: its last label
        {4, 1, 1, 3}, {1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        LabelSheet s;
        s.startRow = static_cast<std::int16_t>(c.row);
        s.startColumn = static_cast<std::int16_t>(c.column);
        EXPECT_EQ(s.skipped(c.perRow), c.skipped) << c.row << "," << c.column << "/" << c.perRow;
    }

    // Pages: the first holds what the free labels leave, the others a whole sheet.
    LabelGrid g;
    g.perRow = 3;
    g.rowsPerPage = 2;
    g.skipped = 4;
    EXPECT_EQ(g.paginate(0), std::vector<int>{0});
    EXPECT_EQ(g.paginate(2), std::vector<int>{0});
    EXPECT_EQ(g.paginate(3), (std::vector<int>{0, 2}));
    EXPECT_EQ(g.paginate(9), (std::vector<int>{0, 2, 8}));
    EXPECT_EQ(g.slotOf(0, 0), 4);
    EXPECT_EQ(g.slotOf(3, 2), 1);
}

TEST(LabelSheet, StockPlacesTheGridOnTheSheet) {
    // Typed sizes at 300 dpi: the body's corner, labels 2.5 + 0.125 inches apart, 1 inch rows.
    LabelGrid typed;
    typed.left = 2;
    typed.top = 152;
    typed.stepX = 787;
    typed.stepY = 300;
    typed.perRow = 3;
    typed.rowsPerPage = 8;
    const Rect sheet{-75, -75, 2475, 3225};  // a quarter inch unprintable all round

    const LabelGrid plain = labelGrid(LabelSheet{}, typed, sheet, 0.0, 0.5, 2.625, 300);
    EXPECT_EQ(plain.slot(4), (std::pair{2 + 787, 152 + 300}));
    EXPECT_EQ(plain.perPage(), 24);

    LabelSheet started;
    started.startRow = 20;  // beyond the page: held to its last label
    EXPECT_EQ(labelGrid(started, typed, sheet, 0.0, 0.5, 2.625, 300).skipped, 23);

    // On the stock the margins count from the sheet's corner and rows go at its step, with no
    // unit lost to rounding from one label to the next.
    LabelSheet stock = stockSheet(2, 2);
    stock.rowStep = 39.6f / 25.4f;  // 467.7 units
    const LabelGrid onStock = labelGrid(stock, typed, sheet, 0.1875, 0.5, 2.7, 300);
    EXPECT_EQ(onStock.skipped, 4);
    EXPECT_EQ(onStock.perPage(), 30);
    EXPECT_EQ(onStock.slot(0), (std::pair{-75 + 56, -75 + 150}));
    EXPECT_EQ(onStock.slot(4), (std::pair{-75 + 56 + 810, -75 + 150 + 467}));
    EXPECT_EQ(onStock.slot(29), (std::pair{-75 + 56 + 1620, -75 + 150 + 4209}));  // 9 × 467.7
}

TEST(LabelSheet, StockButtonFillsTheSizesWhichStayEditable) {
    QApplication::setQuitOnLastWindowClosed(false);
    CatalogueAt catalogue(true);
    PhoneDocHeader header;
    CLabelsDlg dialog(header, "0100000000");
    dialog.setSheet(LabelSheet{});
    test::whenShown<LabelStockDlg>([](LabelStockDlg* d) {
        ASSERT_TRUE(d->select("Sample 3010"));
        d->accept();
    });
    child<QPushButton>(&dialog, PrintSettingsForm::StockButton)->click();

    const std::pair<int, const char*> filled[] = {{1020, "1"},   {1049, "2.625"},  {1050, "3"},
                                                  {1021, "0.5"}, {1051, "0.1875"}, {1052, "0.125"}};
    for (const auto& [id, text] : filled) {
        EXPECT_EQ(child<QLineEdit>(&dialog, id)->text(), text) << id;
    }
    EXPECT_EQ(child<QLabel>(&dialog, PrintSettingsForm::StockCaption)->text(),
              "Stock: Sample 3010");
    child<QLineEdit>(&dialog, 1049)->setText("2.5");
    child<QSpinBox>(&dialog, PrintSettingsForm::StartRow)->setValue(2);
    child<QSpinBox>(&dialog, PrintSettingsForm::StartColumn)->setValue(2);

    EXPECT_EQ(dialog.sheet(), stockSheet(2, 2));
    bool labelFive = false;
    for (QLabel* l : dialog.findChildren<QLabel*>()) {
        labelFive = labelFive || l->text() == "(label 5)";
    }
    EXPECT_TRUE(labelFive);

    // "None" goes back to the typed sizes, which stay as they are now.
    test::whenShown<LabelStockDlg>([](LabelStockDlg* d) {
        EXPECT_TRUE(d->chosen().has_value());  // the stock in use is selected
        d->selectNone();
        d->accept();
    });
    child<QPushButton>(&dialog, PrintSettingsForm::StockButton)->click();
    EXPECT_FALSE(dialog.sheet().hasStock());
    EXPECT_EQ(dialog.sheet().startRow, 2);
    EXPECT_EQ(child<QLineEdit>(&dialog, 1049)->text(), "2.5");
}

TEST(LabelSheet, StockButtonWithoutCatalogueSaysWhatToInstall) {
    CatalogueAt catalogue(false);
    ScopedMessageAnswer answer(MessageBox::IdOk);
    PhoneDocHeader header;
    CLabelsDlg dialog(header, "0100000000");
    child<QPushButton>(&dialog, PrintSettingsForm::StockButton)->click();
    ASSERT_EQ(answer.asked().size(), 1u);
    EXPECT_EQ(answer.asked()[0].text,
              "No label stock catalogue is installed. Install the package glabels-data to "
              "choose labels by their maker's product code.");
    EXPECT_FALSE(dialog.sheet().hasStock());
    EXPECT_EQ(child<QLineEdit>(&dialog, 1049)->text(), "3.5");
}
