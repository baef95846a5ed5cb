#pragma once
// The printout of a text document: its pages of whole lines inside the text page frame, with tabs
// at the view's stops and word wrap as on screen. Used by the text view for printing and preview
// and by the command-line PDF output; it holds a copy of what it prints.
#include <QString>
#include <vector>

#include "platform/print/page_setup.h"
#include "platform/print/printable.h"
#include "platform/print/text_layout.h"

namespace ledgerly {

struct TextPrintSettings {
    QString text;
    FontDesc font;         // the printer font in printer units; height 0: none set
    FontDesc displayFont;  // screen pixels; printed converted when no printer font is set
    int screenDpiX = 96;   // of the display font
    int screenDpiY = 96;
    int tabStops = 32;          // dialog units; 4 units are one average character
    bool wordWrap = false;      // off: a long line is cut at the right edge
    PageSetupValues pageSetup;  // header and footer texts
    QString documentName;       // path, or title when never saved
    int selectionStart = 0;     // preview opens on the page holding it
};

class TextPrintout : public Printable {
public:
    explicit TextPrintout(TextPrintSettings settings);

    void beginPrinting(DeviceContext& dc, PrintInfo& info) override;
    void prepareDC(DeviceContext& dc, PrintInfo& info) override;
    void printPage(DeviceContext& dc, PrintInfo& info) override;

    // Lays the text out for a drawing rectangle on dc (with the font selected) and returns the
    // number of pages; done by beginPrinting.
    int paginate(DeviceContext& dc, const Rect& draw);
    int pageCount() const { return static_cast<int>(pageFirstLine_.size()); }
    // The last page whose first character is at or before the offset.
    int pageOfOffset(int offset) const;
    // Character offset of the first character of a page (1-based).
    int firstOffsetOfPage(int page) const;

private:
    QString header(int page) const;
    QString footer(int page) const;
    int tabWidth(const DeviceContext& dc) const;

    TextPrintSettings s_;
    FontDesc font_;  // the printing font on the job's device; height 0: the device's own
    std::vector<LineSpan> lines_;
    std::vector<int> pageFirstLine_;
    int linesPerPage_ = 1;
};

}  // namespace ledgerly
