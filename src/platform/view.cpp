#include "platform/view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

#include "platform/child_frame.h"
#include "platform/document.h"

namespace ledgerly {

namespace {

// While the keyboard focus is inside a view, a mnemonic that one of the view's buttons shares
// with the frame's menu bar (Alt+F for "&Find..." and "&File") clicks the button: a form's own
// controls take their mnemonics before the menu bar. Alt, then the letter, still opens the menu.
class ViewMnemonics : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut ||
            !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            return QObject::eventFilter(watched, event);
        }
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        View* view = nullptr;
        for (QWidget* w = QApplication::focusWidget(); w != nullptr && view == nullptr;
             w = w->parentWidget()) {
            view = qobject_cast<View*>(w);
        }
        if (view == nullptr) {
            return false;
        }
        for (QAbstractButton* b : view->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key) {
                b->animateClick();
                return true;
            }
        }
        return false;
    }
};

void watchViewMnemonics() {
    static QPointer<ViewMnemonics> filter;
    if (filter == nullptr && qApp != nullptr) {
        filter = new ViewMnemonics(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace

View::View(Document* document, QWidget* parent) : QWidget(parent), document_(document) {
    watchViewMnemonics();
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
