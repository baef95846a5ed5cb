// The label stock catalogue read from template files: lengths in their units, the sheets taken
// and those left out, a damaged file, a missing catalogue, and the catalogue Debian installs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "file_helpers.h"
#include "store/label_stock.h"
#include "test_env.h"

using namespace ledgerly;

namespace {

QString sampleFolder() {
    return QString::fromStdString(test::dataDir() + "/label-stock");
}

const LabelStock* find(const LabelCatalogue& c, const QString& name) {
    const auto at = std::find_if(c.stocks.begin(), c.stocks.end(),
                                 [&name](const LabelStock& s) { return s.name() == name; });
    return at == c.stocks.end() ? nullptr : &*at;
}

QStringList names(const LabelCatalogue& c) {
    QStringList out;
    for (const LabelStock& s : c.stocks) {
        out << s.name();
    }
    return out;
}

}  // namespace

TEST(LabelStock, LengthsAreReadInTheirUnits) {
    const struct {
        const char* text;
        std::optional<double> inches;
    } cases[] = {
        {"2.5in", 2.5},     {"25.4mm", 1.0},      {"2.54cm", 1.0},         {"72pt", 1.0},
        {"36", 0.5},        {"6pc", 1.0},         {" 3in ", 3.0},          {"0", 0.0},
        {"", std::nullopt}, {"in", std::nullopt}, {"1.5xx", std::nullopt}, {"nanin", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> v = parseStockLength(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.inches.has_value()) << c.text;
        if (v) {
            EXPECT_NEAR(*v, *c.inches, 1e-9) << c.text;
        }
    }
}

TEST(LabelStock, RectangleSheetsAreTakenAndOtherShapesLeftOut) {
    const LabelCatalogue c = readLabelCatalogue(sampleFolder());
    // Round labels, two grids and an equiv of nothing are left out quietly; the overlapping
    // sheet is a damaged template.
    EXPECT_EQ(names(c), QStringList({"Sample 3010", "Sample 3010-W", "Sample A27", "Sample C3"}));
    ASSERT_EQ(c.problems.size(), 1) << c.problems.join('\n').toStdString();
    EXPECT_TRUE(c.problems[0].startsWith("sample-templates.xml: line 48: "))
        << c.problems[0].toStdString();

    const LabelStock* address = find(c, "Sample 3010");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->description, "Address Labels");
    EXPECT_EQ(address->paper, "US-Letter");
    EXPECT_DOUBLE_EQ(address->paperWidth, 8.5);
    EXPECT_DOUBLE_EQ(address->paperHeight, 11.0);
    EXPECT_DOUBLE_EQ(address->width, 2.625);
    EXPECT_DOUBLE_EQ(address->height, 1.0);
    EXPECT_DOUBLE_EQ(address->round, 0.0625);
    EXPECT_EQ(address->columns, 3);
    EXPECT_EQ(address->rows, 10);
    EXPECT_DOUBLE_EQ(address->left, 0.1875);
    EXPECT_DOUBLE_EQ(address->top, 0.5);
    EXPECT_DOUBLE_EQ(address->stepX, 2.75);
    EXPECT_DOUBLE_EQ(address->stepY, 1.0);

    // An equiv shares the sheet and keeps its own name and description.
    const LabelStock* white = find(c, "Sample 3010-W");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->description, "Address Labels, white");
    EXPECT_DOUBLE_EQ(white->stepX, 2.75);
    EXPECT_EQ(white->rows, 10);

    const LabelStock* parcel = find(c, "Sample A27");
    ASSERT_NE(parcel, nullptr);
    EXPECT_NEAR(parcel->paperWidth, 210 / 25.4, 1e-9);
    EXPECT_NEAR(parcel->stepY, 39.6 / 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(parcel->round, 0.0);

    // Paper of the template's own size in bare points; one column takes its width as step.
    const LabelStock* cards = find(c, "Sample C3");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->paper, "Other");
    EXPECT_DOUBLE_EQ(cards->paperWidth, 8.5);
    EXPECT_DOUBLE_EQ(cards->paperHeight, 11.0);
    EXPECT_DOUBLE_EQ(cards->stepX, 5.0);
    EXPECT_DOUBLE_EQ(cards->stepY, 3.5);
}

TEST(LabelStock, DamagedFileKeepsWhatCameBeforeTheDamage) {
    const std::string dir = test::freshDir("stock-damaged");
    for (const char* name : {"paper-sizes.xml", "sample-templates.xml"}) {
        ASSERT_TRUE(
            QFile::copy(sampleFolder() + "/" + name, QString::fromStdString(dir + "/" + name)));
    }
    test::writeFile(dir + "/broken-templates.xml",
                    "<?xml version=\"1.0\"?>\n<Glabels-templates>\n"
                    "<Template brand=\"Broken\" part=\"1\" size=\"A4\">\n"
                    "<Label-rectangle width=\"1in\" height=\"1in\">\n"
                    "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle>\n"
                    "</Template>\n"
                    "<Template brand=\"Broken\" part=\"2\" size=\"A4\">\n"
                    "<Label-rectangle width=\"1in\" heig");
    // Not XML at all, and a file the catalogue does not name: neither stops the others.
    test::writeFile(dir + "/zeros-templates.xml", std::string(64, '\0'));
    test::writeFile(dir + "/notes.xml", "<unrelated/>");

    const LabelCatalogue c = readLabelCatalogue(QString::fromStdString(dir));
    EXPECT_EQ(names(c),
              QStringList({"Broken 1", "Sample 3010", "Sample 3010-W", "Sample A27", "Sample C3"}));
    const QStringList broken = c.problems.filter("broken-templates.xml: line 8: ");
    EXPECT_EQ(broken.size(), 1) << c.problems.join('\n').toStdString();
    EXPECT_EQ(c.problems.filter("zeros-templates.xml: ").size(), 1)
        << c.problems.join('\n').toStdString();
}

TEST(LabelStock, MissingCatalogueIsEmpty) {
    const std::string dir = test::freshDir("stock-missing");
    const LabelCatalogue none = readLabelCatalogue(QString::fromStdString(dir + "/nothing"));
    EXPECT_TRUE(none.stocks.empty());
    EXPECT_TRUE(none.problems.isEmpty());
    EXPECT_TRUE(readLabelCatalogue(QString()).stocks.empty());

    // The catalogue is looked for under the data folders, the first that holds one.
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    const std::string with = dir + "/with/libglabels-3.0/templates";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(with)));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dir + "/without:" + dir + "/with"));
    EXPECT_EQ(labelCatalogueFolder(), QString::fromStdString(with));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dir + "/without"));
    EXPECT_EQ(labelCatalogueFolder(), QString());
    qputenv("XDG_DATA_DIRS", saved);
}

// The catalogue of glabels-data, when it is installed: about a thousand stocks, among them the
// common US address labels with their published sheet.
TEST(LabelStock, InstalledCatalogueReads) {
    const QString folder = QStringLiteral("/usr/share/libglabels-3.0/templates");
    if (!QDir(folder).exists()) {
        GTEST_SKIP() << "glabels-data is not installed";
    }
    const LabelCatalogue c = readLabelCatalogue(folder);
    EXPECT_GT(c.stocks.size(), 500u);
    EXPECT_TRUE(c.problems.isEmpty()) << c.problems.join('\n').toStdString();
    const LabelStock* avery = find(c, "Avery 5160");
    ASSERT_NE(avery, nullptr);
    EXPECT_EQ(avery->paper, "US-Letter");
    EXPECT_EQ(avery->columns, 3);
    EXPECT_EQ(avery->rows, 10);
    EXPECT_DOUBLE_EQ(avery->width, 2.625);
    EXPECT_DOUBLE_EQ(avery->stepX, 2.78125);
}
