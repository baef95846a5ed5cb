#include "platform/view.h"

#include "platform/child_frame.h"
#include "platform/document.h"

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

}  // namespace ledgerly
