#include "platform/view.h"

#include "platform/child_frame.h"
#include "platform/document.h"
#include "platform/print/printable.h"

namespace ledgerly {

View::View(Document* document, QWidget* parent) : QWidget(parent), document_(document) {
    if (document_ != nullptr) {
        document_->addView(this);
    }
}

View::~View() {
    if (document_ != nullptr) {
        document_->removeView(this);
    }
}

ChildFrame* View::frame() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* f = qobject_cast<ChildFrame*>(w)) {
            return f;
        }
    }
    return nullptr;
}

bool View::onPreparePrinting(PrintInfo& info) {
    (void)info;
    return true;
}

void View::onBeginPrinting(DeviceContext& dc, PrintInfo& info) {
    (void)dc;
    (void)info;
}

void View::onPrepareDC(DeviceContext& dc, PrintInfo* info) {
    (void)dc;
    // A document of unknown length prints only its first page unless the view says more.
    if (info != nullptr && !info->preview) {
        info->continuePrinting = info->lastPageKnown() || info->currentPage == 1;
    }
}

void View::onPrint(DeviceContext& dc, PrintInfo& info) {
    (void)dc;
    (void)info;
}

void View::onEndPrinting(DeviceContext& dc, PrintInfo& info) {
    (void)dc;
    (void)info;
}

}  // namespace ledgerly
