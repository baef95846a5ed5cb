#pragma once
// The printout of a glossary in its two print kinds: the glossary list (every listed entry as a
// ruled box with its title, subject, date and text) and diskette labels (one label per entry,
// in rows). It holds a copy of the entries it prints, in list order, and of the document's print
// settings; print, preview and --print-to run it.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry.h"
#include "platform/font_desc.h"
#include "platform/print/list_printing.h"
#include "store/label_sheet.h"

namespace ledgerly {

struct GlossaryPrintSettings {
    GlossaryDocHeader header;            // print kind and diskette-label settings
    LabelSheet sheet;                    // the diskette labels' stock and first free label
    std::string options;                 // list preferences ([2]: '0' left-aligned labels)
    FontDesc printFont;                  // printer units; everything but label titles
    std::vector<GlossaryEntry> entries;  // the listed entries, in list order
    int selected = -1;                   // list row selected, -1 none ("Selected Item")
    PageSetupValues pageSetup;
    QString documentName;  // path, or title when never saved
    ClockReading now;      // the time printed when the page set-up asks for the system's
    int screenDpiY = 96;   // the label title's height of 24 is in screen units
};

// A date on a diskette label: "01/05/1993", month and day of two digits, the year whole.
QString glossaryLabelDate(std::chrono::year_month_day date);

// Where a page of the glossary list begins: an entry, and the line of its text the page goes on
// with (0 when the entry starts there with its title).
struct GlossaryPageStart {
    int entry = 0;
    int line = 0;
    bool operator==(const GlossaryPageStart&) const = default;
};

// Pages of entries needing textLines[i] + 4 lines each (title, subject, date, text, a blank
// line): an entry goes whole on the page while it fits, else it starts the next page. An entry
// taller than a whole page starts a page and runs on over as many pages as its text needs.
std::vector<GlossaryPageStart> paginateGlossaryList(const std::vector<int>& textLines,
                                                    int linesPerPage);

class GlossaryPrintout : public Printable {
public:
    enum Kind { List = 0, Labels = 1 };

    explicit GlossaryPrintout(GlossaryPrintSettings settings);

    void beginPrinting(DeviceContext& dc, PrintInfo& info) override;
    void prepareDC(DeviceContext& dc, PrintInfo& info) override;
    void printPage(DeviceContext& dc, PrintInfo& info) override;

    int kind() const { return settings_.header.printKind == Labels ? Labels : List; }
    // After the first page drawn: the number of pages and where each begins (for labels, the
    // line is always 0).
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<GlossaryPageStart>& pages() const { return pages_; }
    const std::vector<GlossaryEntry>& printed() const { return entries_; }

private:
    struct Metrics {
        int lineHeight = 1;
        int widest = 1;
        int labelTitleHeight = 0;
        FontDesc labelFont;
    };
    void paginate(DeviceContext& dc, const Rect& body, const Rect& sheet, const Metrics& m);
    void drawListPage(DeviceContext& dc, int page, const Rect& body, const Metrics& m);
    void drawLabelsPage(DeviceContext& dc, int page, const Metrics& m);
    // The lines entry i's text wraps into in a box of boxWidth, as the drawing wraps it, so the
    // pages hold exactly the lines drawn (a count by the widest character would leave empty
    // boxes and blank pages behind).
    int textLinesOf(DeviceContext& dc, int i, int boxWidth) const;
    int labelTextTop() const;

    GlossaryPrintSettings settings_;
    std::vector<GlossaryEntry> entries_;  // what this job prints
    std::vector<QString> texts_;
    std::vector<int> textLines_;
    ListPrintJob job_;
    std::vector<GlossaryPageStart> pages_;
    LabelGrid grid_;  // diskette labels
    bool paginated_ = false;
};

}  // namespace ledgerly
