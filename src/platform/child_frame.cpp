/*
 * Hosts one View of a Document in an MDI sub-window that deletes itself on close, keeps its title
 * in step with the document's titleChanged signal, and routes closing through the document.
 * setView must come first, since document() and docTemplate() reach the document only through the
 * stored view. A user close asks Document::canCloseFrame first. Closing the document's last frame
 * calls onCloseDocument, which closes the other frames through closeWithoutAsking, so those skip
 * the checks.
 */
#include "platform/child_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/view.h"

namespace ledgerly {

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    // Once a close is accepted Qt deletes the frame, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window menu's Close also answers the desktop's Ctrl+W, which the reminder window's
    // accelerators give to Weekly Format: two owners make Qt run neither. Close keeps Ctrl+F4.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            // Only Ctrl+W is removed; every other shortcut of each action stays.
            keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
            action->setShortcuts(keys);
        }
    }
}

ChildFrame::~ChildFrame() = default;

void ChildFrame::setView(View* view) {
    view_ = view;
    setWidget(view);
    if (Document* doc = document()) {
        connect(doc, &Document::titleChanged, this, &ChildFrame::updateTitle);
        if (DocTemplate* t = doc->docTemplate()) {
            // The template's resource id is kept as a dynamic Qt property, readable on the frame
            // by name.
            setProperty("resourceId", t->resourceId());
        }
    }
    // Sets the title now, for a document that was titled before the connection above existed.
    updateTitle();
}

Document* ChildFrame::document() const {
    return view_ != nullptr ? view_->document() : nullptr;
}

DocTemplate* ChildFrame::docTemplate() const {
    Document* doc = document();
    return doc != nullptr ? doc->docTemplate() : nullptr;
}

void ChildFrame::showInitially() {
    show();
}

void ChildFrame::closeWithoutAsking() {
    forced_ = true;
    close();
}

void ChildFrame::updateTitle() {
    if (Document* doc = document()) {
        setWindowTitle(doc->title());
    }
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    Document* doc = document();
    // Forced closes, frames without a document and frames closed while the document itself is
    // closing go straight to Qt with no prompt.
    if (forced_ || doc == nullptr || doc->isClosing()) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!doc->canCloseFrame(this)) {
        // ignore() keeps the frame open, for example when the user cancels the save prompt.
        event->ignore();
        return;
    }
    // last stays true unless another view of the document still has a frame; with two windows on
    // one document, closing the first leaves the document open.
    bool last = true;
    for (View* v : doc->views()) {
        if (v != view_ && v->frame() != nullptr) {
            last = false;
        }
    }
    if (last) {
        // forced_ marks this close as past its checks before the document starts closing its
        // frames.
        forced_ = true;
        doc->onCloseDocument();  // closes the document's other frames, deletes it later
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace ledgerly
