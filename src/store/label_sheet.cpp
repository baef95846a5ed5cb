/*
 * Keeps a document's label-sheet choices per list kind and turns one of them into a print grid.
 * LabelSheets holds only sheets that differ from the default. It writes them after the document's
 * last item, behind a marker and a format byte. read restores them from the bytes that follow and
 * leaves the list empty when anything does not match. labelGrid places labels either from the
 * stock's measures or from the typed grid. paginate and slot then split the entries into pages and
 * positions, allowing for labels already used on the first sheet.
 */
#include "store/label_sheet.h"

#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <cmath>

#include "platform/print/list_printing.h"
#include "platform/print/printer_setup.h"
#include "store/label_stock.h"

namespace ledgerly {

namespace {

// Marks the sheets after a document's last item; the byte after it is the format number.
constexpr std::string_view kMarker = "Ledgerly label sheets";
// read accepts only this format number; any other byte leaves the sheets empty.
constexpr std::uint8_t kFormat = 1;

// The field order here must match readSheet exactly.
void writeSheet(ArchiveWriter& out, const std::string& kind, const LabelSheet& s) {
    out.writeString(kind);
    out.writeString(s.stock);
    out.writeFloat(s.paperWidth);
    out.writeFloat(s.paperHeight);
    out.writeI16(s.rows);
    out.writeFloat(s.rowStep);
    out.writeI16(s.startRow);
    out.writeI16(s.startColumn);
}

bool readSheet(ArchiveReader& in, std::string& kind, LabelSheet& s) {
    in.readString(&kind);
    in.readString(&s.stock);
    in.readFloat(&s.paperWidth);
    in.readFloat(&s.paperHeight);
    in.readI16(&s.rows);
    in.readFloat(&s.rowStep);
    in.readI16(&s.startRow);
    in.readI16(&s.startColumn);
    if (in.failed()) {
        return false;
    }
    // Rejects NaN, infinity, negatives and values of 1000 or more.
    const auto finite = [](float v) { return std::isfinite(v) && v >= 0 && v < 1000; };
    if (!finite(s.paperWidth) || !finite(s.paperHeight) || !finite(s.rowStep) || s.rows < 0) {
        s = LabelSheet{};  // a value no program of ours writes: the typed sizes again
    }
    // A start row or column below 1 becomes 1, so a damaged start still gives a usable first
    // label.
    s.startRow = std::max<std::int16_t>(1, s.startRow);
    s.startColumn = std::max<std::int16_t>(1, s.startColumn);
    return true;
}

}  // namespace

int LabelSheet::skipped(int perRow) const {
    // With perRow 3, startRow 2 and startColumn 2, (2-1)*3 + 2-1 = 4 labels are skipped. A
    // startColumn of 5 is clamped to 3.
    perRow = std::max(1, perRow);
    const int column = std::clamp<int>(startColumn, 1, perRow);
    return (std::max<int>(startRow, 1) - 1) * perRow + column - 1;
}

void LabelSheet::useStock(const LabelStock& s) {
    stock = s.name().toStdString();
    paperWidth = static_cast<float>(s.paperWidth);
    paperHeight = static_cast<float>(s.paperHeight);
    rows = static_cast<std::int16_t>(s.rows);
    rowStep = static_cast<float>(s.stepY);
}

LabelSheet LabelSheets::get(const std::string& kind) const {
    for (const auto& [k, sheet] : sheets_) {
        if (k == kind) {
            return sheet;
        }
    }
    return {};
}

void LabelSheets::set(const std::string& kind, const LabelSheet& sheet) {
    // Any earlier entry for kind is removed first, so each kind appears at most once. A default
    // sheet is just removed, which keeps the list to sheets that differ.
    std::erase_if(sheets_, [&kind](const auto& entry) { return entry.first == kind; });
    if (!sheet.isDefault()) {
        sheets_.emplace_back(kind, sheet);
    }
}

void LabelSheets::write(ArchiveWriter& out) const {
    // With no sheets nothing is written, not even the marker.
    if (sheets_.empty()) {
        return;
    }
    out.writeString(kMarker);
    out.writeU8(kFormat);
    out.writeU8(static_cast<std::uint8_t>(sheets_.size()));
    for (const auto& [kind, sheet] : sheets_) {
        writeSheet(out, kind, sheet);
    }
}

// rest is the bytes that follow the document's last item.
void LabelSheets::read(std::string_view rest) {
    sheets_.clear();
    ArchiveReader in(rest);
    std::string marker;
    std::uint8_t format = 0;
    std::uint8_t count = 0;
    if (!in.readString(&marker) || marker != kMarker || !in.readU8(&format) || format != kFormat ||
        !in.readU8(&count)) {
        // Anything other than the marker, this format and a count leaves the list empty.
        return;
    }
    std::vector<std::pair<std::string, LabelSheet>> sheets;
    for (int i = 0; i < count; ++i) {
        std::string kind;
        LabelSheet sheet;
        // One sheet that fails to read drops every sheet read before it, because sheets_ was
        // cleared and the local list is thrown away.
        if (!readSheet(in, kind, sheet)) {
            return;
        }
        sheets.emplace_back(std::move(kind), sheet);
    }
    // Going through set drops default sheets, and for a kind met twice it keeps only the last
    // entry.
    for (const auto& [kind, sheet] : sheets) {
        set(kind, sheet);
    }
}

std::optional<std::pair<int, int>> LabelGrid::slot(int slot) const {
    const int across = std::max(1, perRow);
    // With perRow 3, slot 4 is column 1 of row 1, so x is left + stepX and y is top + stepY.
    const double x = left + (slot % across) * stepX;
    const double y = top + (slot / across) * stepY;
    // A position that is not finite, or lies beyond ten million, gives no slot rather than
    // overflowing the int conversion.
    const auto held = [](double v) { return std::isfinite(v) && std::abs(v) <= 10'000'000; };
    if (!held(x) || !held(y)) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

std::vector<int> LabelGrid::paginate(int entryCount) const {
    const int page = std::max(1, perPage());
    // The first page holds only the free slots. With page 10, skipped 4 and 20 entries, first is 6
    // and the starts are 0, 6 and 16. Clamping skipped to page-1 keeps first at 1 or more.
    const int first = std::max(1, page - std::clamp(skipped, 0, page - 1));
    std::vector<int> starts{0};
    // The list always begins with 0, so even zero entries give one page. The long long counter
    // keeps i += page from overflowing.
    for (long long i = first; i < entryCount; i += page) {
        starts.push_back(static_cast<int>(i));
    }
    return starts;
}

LabelGrid labelGrid(const LabelSheet& sheet, LabelGrid typed, const Rect& sheetRect,
                    double leftInches, double topInches, double stepXInches, int resolution) {
    // The typed grid is kept as it is unless the sheet names a stock.
    LabelGrid g = typed;
    if (sheet.hasStock()) {
        // With a stock, positions come from the sheet rectangle plus inches times the resolution.
        // For example, leftInches 0.5 at 300 dpi puts left 150 past sheetRect.left.
        g.left = sheetRect.left + leftInches * resolution;
        g.top = sheetRect.top + topInches * resolution;
        g.stepX = stepXInches * resolution;
        g.stepY = static_cast<double>(sheet.rowStep) * resolution;
        g.rowsPerPage = sheet.rows;
    }
    g.perRow = std::max(1, g.perRow);
    g.rowsPerPage = std::max(1, g.rowsPerPage);
    // skipped is capped at perPage() - 1, after perRow and rowsPerPage have been raised to at
    // least 1.
    g.skipped = std::min(sheet.skipped(g.perRow), g.perPage() - 1);
    return g;
}

bool useStockPaper(const LabelSheet& sheet, PrinterSetup& setup) {
    // Written as !(x > 0), the test also rejects NaN sizes.
    if (!sheet.hasStock() || !(sheet.paperWidth > 0) || !(sheet.paperHeight > 0)) {
        return false;
    }
    // FuzzyMatch lets a size close to a standard paper match it. A size with no match gives
    // Custom, and the printer's paper is left unchanged.
    const QPageSize::PageSizeId id = QPageSize::id(QSizeF(sheet.paperWidth, sheet.paperHeight),
                                                   QPageSize::Inch, QPageSize::FuzzyMatch);
    if (id == QPageSize::Custom) {
        return false;
    }
    setup.setPaper(id);
    setup.setOrientation(QPageLayout::Portrait);
    return true;
}

}  // namespace ledgerly
