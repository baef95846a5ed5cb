#pragma once
// The sheet a label printout (labels, rolodex cards, diskette labels) goes on: the stock chosen
// from the catalogue, if any, and the label of a partly used sheet to start at. A list document
// keeps one per printout kind, by name, after the last item of its file; a document that never
// chose a stock or a start keeps nothing there, so its file stays as it always was.
//
// Without a stock a printout places its labels as its typed sizes say, from the page's printable
// area. With a stock the margins are the stock's, from the sheet's top-left corner, rows follow
// one another at the stock's row step, and a page holds the stock's rows.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/device_context.h"
#include "store/archive_reader.h"
#include "store/archive_writer.h"

namespace ledgerly {

class PrinterSetup;
struct LabelStock;

struct LabelSheet {
    std::string stock;     // "Avery 5160"; empty: the typed sizes alone
    float paperWidth = 0;  // inches, the stock's paper
    float paperHeight = 0;
    std::int16_t rows = 0;      // rows of labels on the sheet
    float rowStep = 0;          // inches from one row's top to the next row's
    std::int16_t startRow = 1;  // the first free label of a partly used sheet
    std::int16_t startColumn = 1;

    bool hasStock() const { return !stock.empty() && rows > 0 && rowStep > 0; }
    bool isDefault() const { return *this == LabelSheet{}; }
    // Labels left free on the first page: the rows above the start, then the columns before it
    // (a column past the row's end starts at its last label).
    int skipped(int perRow) const;
    // The stock's sheet: name, paper, rows and row step (the start stays).
    void useStock(const LabelStock& stock);
    bool operator==(const LabelSheet&) const = default;
};

// The sheets of a document by printout kind ("labels", "rolodex", "diskette").
class LabelSheets {
public:
    LabelSheet get(const std::string& kind) const;
    void set(const std::string& kind, const LabelSheet& sheet);
    bool empty() const { return sheets_.empty(); }
    void clear() { sheets_.clear(); }

    // After the last item of a document file: nothing when every sheet is the default; else a
    // marker, a format number and the sheets that are not.
    void write(ArchiveWriter& out) const;
    // The bytes after the last item: sheets when they are ours and whole; anything else (no
    // bytes, bytes of another program, a cut-off record) reads as no sheets.
    void read(std::string_view rest);

    bool operator==(const LabelSheets&) const = default;

private:
    std::vector<std::pair<std::string, LabelSheet>> sheets_;  // only sheets not the default
};

// Where the labels of a printout go, in device units of the printable area (whose top-left
// corner is 0,0; the sheet's corner may lie above and left of it). Typed sizes give whole units;
// a stock keeps its fractions, so that its rows and columns never drift from the sheet's.
struct LabelGrid {
    double left = 0;  // the first label's top-left corner
    double top = 0;
    double stepX = 1;  // from a label's left edge to the next one's
    double stepY = 1;  // from a row's top to the next row's
    int perRow = 1;
    int rowsPerPage = 1;
    int skipped = 0;  // labels left free on the first page

    int perPage() const { return perRow * rowsPerPage; }
    // The top-left corner of the slot-th label of a page (0-based, free labels counted), cut to
    // whole units, or nothing when it lies beyond what device units hold.
    std::optional<std::pair<int, int>> slot(int slot) const;
    // The first entry of every page: the first page holds perPage() − skipped entries, every
    // other perPage(); an empty list still has one page.
    std::vector<int> paginate(int entryCount) const;
    // The slot of entry i on the page whose first entry is pageFirst.
    int slotOf(int i, int pageFirst) const {
        return i - pageFirst + (pageFirst == 0 ? skipped : 0);
    }
};

// The grid of a label printout. `typed` is where its typed sizes put the labels: the body with
// the printout's margins applied, its steps and the rows that fit a page. With a stock the
// margins and the step across (inches) count from the sheet's corner instead, and a page holds
// the stock's rows at its row step. The start of a partly used sheet is held within the first
// page.
LabelGrid labelGrid(const LabelSheet& sheet, LabelGrid typed, const Rect& sheetRect,
                    double leftInches, double topInches, double stepXInches, int resolution);

// The stock's paper on the printer, upright, when the printer has that size; true when it did.
bool useStockPaper(const LabelSheet& sheet, PrinterSetup& setup);

}  // namespace ledgerly
