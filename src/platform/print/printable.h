#pragma once
// What a view gives the print job: its print steps. The job calls preparePrinting once, then
// beginPrinting, then for each page prepareDC (which may end the job) and printPage, and finally
// endPrinting. Print preview runs the same steps one shown page at a time.
#include "platform/print/device_context.h"

namespace ledgerly {

struct PrintInfo {
    static constexpr int kUnknownLastPage = 0xFFFF;

    int minPage = 1;
    int maxPage = kUnknownLastPage;  // the document's last page, once the view knows it
    int fromPage = 1;                // the range the user asked for
    int toPage = kUnknownLastPage;
    int currentPage = 1;  // the page being printed; in preview the page to open on
    bool continuePrinting = true;
    bool preview = false;
    Rect drawRect;  // the printable area of the page, in device units
    // The whole sheet in the same units: its corner lies left of and above the printable area's
    // (0, 0) by the printer's unprintable margins. Empty when the device does not tell.
    Rect sheetRect;

    bool lastPageKnown() const { return maxPage != kUnknownLastPage; }
};

class Printable {
public:
    virtual ~Printable() = default;

    // Before the print dialog; false cancels the job.
    virtual bool preparePrinting(PrintInfo& /*info*/) { return true; }
    // Once per job on the printer's device context (in preview: the preview's).
    virtual void beginPrinting(DeviceContext& /*dc*/, PrintInfo& /*info*/) {}
    // Before each page; clearing info.continuePrinting ends the job before this page. Settings of
    // the device context belong in printPage: a new page starts with fresh ones. By default a
    // document of unknown length prints only its first page.
    virtual void prepareDC(DeviceContext& /*dc*/, PrintInfo& info) {
        if (!info.preview) {
            info.continuePrinting = info.lastPageKnown() || info.currentPage == 1;
        }
    }
    virtual void printPage(DeviceContext& dc, PrintInfo& info) = 0;
    virtual void endPrinting(DeviceContext& /*dc*/, PrintInfo& /*info*/) {}
};

}  // namespace ledgerly
