#pragma once
// View: the widget showing a document inside a ChildFrame. It handles commands by id (first link
// of the route) and carries the print steps the print job runs.
#include <QWidget>

#include "platform/command_target.h"

namespace ledgerly {

class ChildFrame;
class Document;
// Both defined by the printing layer (platform/print/).
class DeviceContext;
struct PrintInfo;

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

    // Print steps, run in this order by the print job (print, preview or PDF; ViewPrintable hands
    // a view to the job): prepare printing (false cancels), begin printing, then per page prepare
    // DC and print page, and end printing. By default onPrepareDC lets a document of unknown
    // length print its first page only.
    virtual bool onPreparePrinting(PrintInfo& info);
    virtual void onBeginPrinting(DeviceContext& dc, PrintInfo& info);
    virtual void onPrepareDC(DeviceContext& dc, PrintInfo* info);
    virtual void onPrint(DeviceContext& dc, PrintInfo& info);
    virtual void onEndPrinting(DeviceContext& dc, PrintInfo& info);

    // The help page for context help on this view (a page name of the help folder).
    virtual QString helpTopic() const { return {}; }

    // Called by Document: the document is going away.
    void detachDocument() { document_ = nullptr; }

private:
    Document* document_;
};

}  // namespace ledgerly
