#pragma once
// The catalogue of label and card stock the free desktop keeps (Debian's glabels-data: XML
// templates, one sheet of equal labels each, named by maker and product code). Only sheets of
// rectangle and round-rectangle labels in one regular grid are taken; round, elliptic and CD
// labels and sheets with several grids have no place in the label printouts and are left out.
//
// A template file holds <Template brand part size [width height] description> elements, each
// with one <Label-rectangle width height round> holding one <Layout nx ny x0 y0 dx dy>, or an
// equiv="part" naming another template of the same maker whose sheet it shares. Lengths carry
// a unit: pt (also a bare number), in, mm, cm or pc. The paper sizes ("A4", "US-Letter"...)
// come from paper-sizes.xml in the same folder.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgerly {

// One stock. All lengths in inches; the first label's corner and the steps are measured from
// the sheet's top-left corner.
struct LabelStock {
    QString brand;
    QString part;
    QString description;
    QString paper;  // the paper's name in the catalogue ("A4", "US-Letter", "Other")
    double paperWidth = 0;
    double paperHeight = 0;
    double width = 0;  // one label
    double height = 0;
    double round = 0;  // corner radius; 0 for a plain rectangle
    int columns = 0;   // labels across the sheet
    int rows = 0;      // labels down the sheet
    double left = 0;   // the first label's left edge
    double top = 0;    // and its top edge
    double stepX = 0;  // from one label's left edge to the next one's
    double stepY = 0;  // from one row's top to the next one's

    // "Avery 5160"
    QString name() const { return brand + QLatin1Char(' ') + part; }
};

struct LabelCatalogue {
    std::vector<LabelStock> stocks;  // by maker, then product code
    // One line for each file that could not be read and each template left out as damaged:
    // "file: line N: what was wrong".
    QStringList problems;
};

// A length of the catalogue in inches; nothing for a text that is not one.
std::optional<double> parseStockLength(const QString& text);

// Reads every "*-templates.xml" file of folder. A damaged file gives the templates read before
// the damage and a problem line; a missing folder gives an empty catalogue.
LabelCatalogue readLabelCatalogue(const QString& folder);

// Where the catalogue lies: the first "libglabels-3.0/templates" folder that exists under the
// folders of XDG_DATA_DIRS (by default /usr/local/share and /usr/share); empty when none does.
QString labelCatalogueFolder();

}  // namespace ledgerly
