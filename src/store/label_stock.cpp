/*
 * Builds the label catalogue from a folder of XML templates. readLabelCatalogue first loads the
 * named paper sizes, then reads each template file in name order through readTemplates.
 * readTemplates turns every Template element into an Entry, and readLabel fills in its one
 * rectangle label and layout. Once all files are read, each equiv entry is resolved to the same
 * brand's entry whose part it names. Unresolved, unusable or out-of-range sheets are dropped, and
 * the rest are sorted by brand, then part, ignoring case. Problem lines from every step gather in
 * the catalogue's problems list.
 */
#include "store/label_stock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace ledgerly {

namespace {

struct Paper {
    double width = 0;
    double height = 0;
};

// A template as read, before its equiv is followed.
struct Entry {
    LabelStock stock;
    QString equiv;
    bool usable = false;  // a sheet of one grid of (round-)rectangles
    QString where;        // "file: line N" of its start, for a problem line
};

// With an empty what, the result ends in ": ", so text appended later reads as the problem;
// readLabelCatalogue does this with an Entry's where.
QString problemAt(const QString& file, qint64 line, const QString& what) {
    return QStringLiteral("%1: line %2: %3").arg(file).arg(line).arg(what);
}

// ok is only ever cleared, never set, so several calls can share one flag and one bad length fails
// the group. With width "2in" and height "x", ok ends false and height is 0.
double lengthOr(const QXmlStreamAttributes& a, const char* name, bool& ok) {
    const std::optional<double> v = parseStockLength(a.value(QLatin1String(name)).toString());
    if (!v) {
        ok = false;
        return 0;
    }
    return *v;
}

// A missing paper-sizes.xml gives an empty map. Every template not of size Other then lacks paper
// and later fails sane. A Paper-size with a bad width or height is left out, and a repeated id
// replaces the earlier one.
QMap<QString, Paper> readPapers(const QString& folder) {
    QMap<QString, Paper> papers;
    QFile file(QDir(folder).filePath(QStringLiteral("paper-sizes.xml")));
    if (!file.open(QIODevice::ReadOnly)) {
        return papers;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Paper-size")) {
            const QXmlStreamAttributes a = xml.attributes();
            bool ok = true;
            const Paper p{lengthOr(a, "width", ok), lengthOr(a, "height", ok)};
            if (ok) {
                papers.insert(a.value(QLatin1String("id")).toString(), p);
            }
        }
    }
    return papers;
}

// The label element of a template: size, rounding and its one layout.
void readLabel(QXmlStreamReader& xml, Entry& e) {
    const QXmlStreamAttributes a = xml.attributes();
    bool ok = true;
    e.stock.width = lengthOr(a, "width", ok);
    e.stock.height = lengthOr(a, "height", ok);
    const QString round = a.value(QLatin1String("round")).toString();
    // An absent round is a plain rectangle; an unreadable one becomes -1, which sane rejects, as
    // it rejects the 0 that toInt gives for a bad nx or ny.
    e.stock.round = round.isEmpty() ? 0 : parseStockLength(round).value_or(-1);
    int layouts = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout")) {
            const QXmlStreamAttributes l = xml.attributes();
            e.stock.columns = l.value(QLatin1String("nx")).toInt();
            e.stock.rows = l.value(QLatin1String("ny")).toInt();
            e.stock.left = lengthOr(l, "x0", ok);
            e.stock.top = lengthOr(l, "y0", ok);
            // A single column or row may leave its step out.
            e.stock.stepX = l.hasAttribute(QLatin1String("dx")) ? lengthOr(l, "dx", ok) : 0;
            e.stock.stepY = l.hasAttribute(QLatin1String("dy")) ? lengthOr(l, "dy", ok) : 0;
            ++layouts;
        }
        // Every child is skipped to its end, so the loop moves on to the next sibling and stops at
        // the label's end tag.
        xml.skipCurrentElement();
    }
    // A second Layout means several grids: the last one's values stay, but the entry is marked
    // unusable.
    e.usable = ok && layouts == 1;
}

// Some published sheets give a step a hair shorter than the label (rounded millimetres); labels
// that overlap by more than this are a damaged template.
constexpr double kOverlapInches = 1.0 / 16;

// Lengths must lie in (0, 1000) inches and offsets in [0, 1000). A step may fall short of its
// label by less than kOverlapInches. For a 2.625 in label, stepX 2.6 passes (it is above 2.5625),
// while 2.5 fails.
bool sane(const LabelStock& s) {
    const auto positive = [](double v) { return std::isfinite(v) && v > 0 && v < 1000; };
    const auto placed = [](double v) { return std::isfinite(v) && v >= 0 && v < 1000; };
    return positive(s.width) && positive(s.height) && positive(s.paperWidth) &&
           positive(s.paperHeight) && s.columns >= 1 && s.columns <= 100 && s.rows >= 1 &&
           s.rows <= 1000 && placed(s.left) && placed(s.top) && placed(s.round) &&
           (s.columns == 1 || (positive(s.stepX) && s.stepX > s.width - kOverlapInches)) &&
           (s.rows == 1 || (positive(s.stepY) && s.stepY > s.height - kOverlapInches));
}

// Reads the templates of one file into entries; false with a problem line when the file is
// not well-formed XML (the templates before the damage stay).
bool readTemplates(const QString& path, const QMap<QString, Paper>& papers,
                   std::vector<Entry>& entries, QStringList& problems) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << problemAt(name, 0, QStringLiteral("cannot be read"));
        return false;
    }
    QXmlStreamReader xml(&file);
    std::vector<Entry> read;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Template")) {
            continue;
        }
        Entry e;
        e.where = problemAt(name, xml.lineNumber(), QString());
        const QXmlStreamAttributes a = xml.attributes();
        e.stock.brand = a.value(QLatin1String("brand")).toString().trimmed();
        e.stock.part = a.value(QLatin1String("part")).toString().trimmed();
        e.equiv = a.value(QLatin1String("equiv")).toString().trimmed();
        e.stock.description = a.value(QLatin1String("_description")).toString();
        if (e.stock.description.isEmpty()) {
            e.stock.description = a.value(QLatin1String("description")).toString();
        }
        e.stock.paper = a.value(QLatin1String("size")).toString();
        bool ok = true;
        // Only Other carries its size on the template. A paper name unknown to paper-sizes.xml
        // leaves the paper at 0 by 0, which sane rejects.
        if (e.stock.paper == QLatin1String("Other")) {
            e.stock.paperWidth = lengthOr(a, "width", ok);
            e.stock.paperHeight = lengthOr(a, "height", ok);
        } else if (papers.contains(e.stock.paper)) {
            e.stock.paperWidth = papers[e.stock.paper].width;
            e.stock.paperHeight = papers[e.stock.paper].height;
        }
        int labels = 0;
        while (xml.readNextStartElement()) {
            // Every Label- element counts toward the one-label rule, but only a rectangle is read,
            // so a round or other shape leaves usable false.
            if (xml.name().startsWith(QLatin1String("Label-"))) {
                ++labels;
                if (xml.name() == QLatin1String("Label-rectangle")) {
                    readLabel(xml, e);
                    // readLabel has already read up to the label's end tag, so skipping here would
                    // read past it.
                    continue;
                }
            }
            xml.skipCurrentElement();
        }
        e.usable = e.usable && ok && labels == 1;
        // Unusable entries are still kept, since an equiv may name them. The entry an XML error
        // cuts short, and one without a brand or part, is dropped.
        if (!xml.hasError() && !e.stock.brand.isEmpty() && !e.stock.part.isEmpty()) {
            read.push_back(std::move(e));
        }
    }
    entries.insert(entries.end(), read.begin(), read.end());
    if (xml.hasError()) {
        problems << problemAt(name, xml.lineNumber(), xml.errorString());
        return false;
    }
    return true;
}

}  // namespace

// A trailing two-letter unit is chopped and the rest parsed; no unit means points. For example,
// "12.7mm" gives 0.5, "0.5 in" gives 0.5, and "36" gives 36 / 72 = 0.5. Empty or non-numeric text
// and infinite or NaN values give nothing; negative numbers pass and are left to sane.
std::optional<double> parseStockLength(const QString& text) {
    static const struct {
        const char* unit;
        double perInch;
    } kUnits[] = {{"pt", 72.0}, {"in", 1.0}, {"mm", 25.4}, {"cm", 2.54}, {"pc", 6.0}};
    const QString t = text.trimmed();
    QString number = t;
    double perInch = 72.0;  // a bare number is in points
    for (const auto& u : kUnits) {
        if (t.endsWith(QLatin1String(u.unit))) {
            number = t.chopped(2).trimmed();
            perInch = u.perInch;
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value / perInch;
}

LabelCatalogue readLabelCatalogue(const QString& folder) {
    LabelCatalogue catalogue;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        return catalogue;
    }
    const QMap<QString, Paper> papers = readPapers(folder);
    std::vector<Entry> entries;
    for (const QString& name :
         dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name)) {
        // The result is not needed: a failed file has already added its problem line and the
        // templates read before the damage.
        readTemplates(dir.filePath(name), papers, entries, catalogue.problems);
    }
    // An equiv shares the sheet of the template of its maker it names (never another equiv).
    QMap<QString, const Entry*> byName;
    // Keys join brand and part with a newline. Equiv entries are left out, so an equiv naming
    // another equiv finds nothing; a repeated brand and part maps to the last one read.
    for (const Entry& e : entries) {
        if (e.equiv.isEmpty()) {
            byName.insert(e.stock.brand + QLatin1Char('\n') + e.stock.part, &e);
        }
    }
    for (const Entry& e : entries) {
        const Entry* sheet = &e;
        if (!e.equiv.isEmpty()) {
            sheet = byName.value(e.stock.brand + QLatin1Char('\n') + e.equiv, nullptr);
            if (sheet == nullptr) {
                continue;  // names no sheet of the catalogue
            }
        }
        if (!sheet->usable) {
            continue;  // not a grid of (round-)rectangles
        }
        // The name comes from the entry itself and the sheet from its target. An empty description
        // of its own falls back to the target's.
        LabelStock stock = sheet->stock;
        stock.brand = e.stock.brand;
        stock.part = e.stock.part;
        if (!e.stock.description.isEmpty()) {
            stock.description = e.stock.description;
        }
        // A single column or row may have no step in its template; the label size stands in, so a
        // step of 0 never reaches sane or the catalogue.
        if (stock.columns == 1) {
            stock.stepX = stock.width;
        }
        if (stock.rows == 1) {
            stock.stepY = stock.height;
        }
        if (!sane(stock)) {
            // Only the template owning the sheet reports it, so a bad sheet named by several
            // equivs gives one problem line.
            if (sheet == &e) {
                catalogue.problems
                    << e.where + QStringLiteral("a template with sizes out of range");
            }
            continue;
        }
        catalogue.stocks.push_back(std::move(stock));
    }
    std::sort(catalogue.stocks.begin(), catalogue.stocks.end(),
              [](const LabelStock& a, const LabelStock& b) {
                  const int byBrand = QString::compare(a.brand, b.brand, Qt::CaseInsensitive);
                  if (byBrand != 0) {
                      return byBrand < 0;
                  }
                  return QString::compare(a.part, b.part, Qt::CaseInsensitive) < 0;
              });
    return catalogue;
}

// An unset or empty XDG_DATA_DIRS falls back to the default list. Empty segments are skipped, and
// the first base holding the templates folder wins.
QString labelCatalogueFolder() {
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) {
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    for (const QString& base : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString folder = QDir(base).filePath(QStringLiteral("libglabels-3.0/templates"));
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return {};
}

}  // namespace ledgerly
