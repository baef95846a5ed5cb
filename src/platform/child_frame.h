#pragma once
// ChildFrame: the MDI child window that holds one view of a document. Closing the last window of
// a document asks to save it and closes the document.
#include <QMdiSubWindow>

namespace ledgerly {

class Document;
class DocTemplate;
class View;

class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);
    ~ChildFrame() override;

    View* view() const { return view_; }
    void setView(View* view);
    Document* document() const;
    DocTemplate* docTemplate() const;

    // Shows the frame the first time; the kinds' frames choose normal or maximized.
    virtual void showInitially();
    // Closes without asking (the document is closing).
    void closeWithoutAsking();
    void updateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    View* view_ = nullptr;
    bool forced_ = false;
};

}  // namespace ledgerly
