#pragma once
// Hands a View's print steps to the print job, preview and PDF output.
#include "platform/print/printable.h"
#include "platform/view.h"

namespace ledgerly {

class ViewPrintable : public Printable {
public:
    explicit ViewPrintable(View& view) : view_(view) {}

    bool preparePrinting(PrintInfo& info) override { return view_.onPreparePrinting(info); }
    void beginPrinting(DeviceContext& dc, PrintInfo& info) override {
        view_.onBeginPrinting(dc, info);
    }
    void prepareDC(DeviceContext& dc, PrintInfo& info) override { view_.onPrepareDC(dc, &info); }
    void printPage(DeviceContext& dc, PrintInfo& info) override { view_.onPrint(dc, info); }
    void endPrinting(DeviceContext& dc, PrintInfo& info) override { view_.onEndPrinting(dc, info); }

private:
    View& view_;
};

}  // namespace ledgerly
