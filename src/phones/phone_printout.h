#pragma once
// The printout of a telephone directory in its five print modes: the compact directory (two
// columns of names and numbers a page), the expanded directory (one column), labels in rows,
// one envelope a page and rolodex cards in rows. It holds a copy of the entries it prints, in
// list order, and of the document's print settings; print, preview and --print-to run it.
#include <QString>
#include <string>
#include <vector>

#include "phones/phone_doc.h"
#include "phones/phone_entry.h"
#include "platform/font_desc.h"
#include "platform/print/list_printing.h"
#include "store/label_sheet.h"

namespace ledgerly {

struct PhonePrintSettings {
    PhoneDocHeader header;  // print mode, label, envelope and rolodex settings
    LabelSheet sheet;       // the sheet of labels or rolodex cards: stock and first free label
    std::string options;    // the document's option string (alignments at 2 to 4)
    FontDesc printerFont;   // printer units; every part is drawn in it
    FontDesc returnAddressFont;
    std::vector<PhoneEntry> entries;  // the listed entries, in list order
    std::vector<QString> names;       // their list lines, up to a TAB
    int selected = -1;                // list row selected, -1 none ("Selected Item")
    PageSetupValues pageSetup;
    QString documentName;  // path, or title when never saved
    ClockReading now;      // the time printed when the page set-up asks for the system's
};

class PhonePrintout : public Printable {
public:
    enum Mode { Compact = 0, Expanded = 1, Labels = 2, Envelopes = 3, Rolodex = 4 };

    explicit PhonePrintout(PhonePrintSettings settings);

    void beginPrinting(DeviceContext& dc, PrintInfo& info) override;
    void prepareDC(DeviceContext& dc, PrintInfo& info) override;
    void printPage(DeviceContext& dc, PrintInfo& info) override;

    int mode() const { return settings_.header.printMode; }
    // After the first page drawn: the number of pages, and the list index of each page's first
    // entry (among the entries printed: "Selected Item" prints one).
    int pageCount() const { return static_cast<int>(pageFirst_.size()); }
    const std::vector<int>& pageFirst() const { return pageFirst_; }
    const std::vector<PhoneEntry>& printed() const { return entries_; }

private:
    void paginate(int linesPerPage, int lineHeight, const Rect& body, const Rect& sheet);
    void drawDirectoryPage(DeviceContext& dc, int page, const Rect& body, int h, int charWidth);
    void drawLabelsPage(DeviceContext& dc, int page);
    void drawEnvelopePage(DeviceContext& dc, int page, const Rect& body);
    void drawRolodexPage(DeviceContext& dc, int page, int lineHeight);
    // Entries [first, end) of a page.
    std::pair<int, int> pageEntries(int page) const;
    int linesOf(int i) const;

    PhonePrintSettings settings_;
    std::vector<PhoneEntry> entries_;  // what this job prints
    std::vector<QString> names_;
    std::vector<bool> heading_;  // a letter heading goes before entry i
    ListPrintJob job_;
    ColumnPagination columns_;
    LabelGrid grid_;  // labels and rolodex cards
    std::vector<int> pageFirst_;
    bool paginated_ = false;
};

// An entry's label text: first name and a blank, last name, a line feed when anything came
// before, company and a line feed, then the chosen address; carriage returns become blanks.
// Envelopes keep carriage returns and break lines with CR LF.
QString phoneLabelText(const PhoneEntry& entry, const std::string& fields, bool businessAddress,
                       bool envelope);

}  // namespace ledgerly
