#pragma once
// View: the widget showing a document inside a ChildFrame. It handles commands by id (first link
// of the route). Printing belongs to the printing layer: a view hands its printout, a Printable,
// to the print commands there.
#include <QWidget>

#include "platform/command_target.h"

namespace ledgerly {

class ChildFrame;
class Document;

class View : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    explicit View(Document* document, QWidget* parent = nullptr);
    ~View() override;

    Document* document() const { return document_; }
    ChildFrame* frame() const;

    // After the view is in its frame and the document is new or opened.
    virtual void onInitialUpdate() {}
    // The document changed (Document::updateAllViews).
    virtual void onUpdate(View* sender, int hint) {
        (void)sender;
        (void)hint;
    }
    // The view's frame became (true) or stopped being (false) the active child window.
    virtual void onActivateView(bool active) { (void)active; }

    // The help page for context help on this view (a page name of the help folder).
    virtual QString helpTopic() const { return {}; }

    // Called by Document: the document is going away.
    void detachDocument() { document_ = nullptr; }

private:
    Document* document_;
};

}  // namespace ledgerly
