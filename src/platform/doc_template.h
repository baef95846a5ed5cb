#pragma once
// DocTemplate: one document kind. It pairs a Document factory with a View factory (and a child
// frame factory), names the kind's menu, accelerator table and icon, and creates new and opened
// documents with their first window.
#include <QString>
#include <functional>
#include <vector>

namespace ledgerly {

class ChildFrame;
class Document;
class View;

// The seven "\n"-separated parts of a kind's document string.
struct DocString {
    QString windowTitle;
    QString docName;  // base name of untitled documents
    QString fileNewName;
    QString filterName;  // "Text Files (*.txt)"
    QString filterExt;   // ".txt"
    QString fileTypeId;
    QString fileTypeName;

    static DocString parse(const QString& text);
};

class DocTemplate {
public:
    using DocumentFactory = std::function<Document*()>;
    using ViewFactory = std::function<View*(Document*)>;
    using FrameFactory = std::function<ChildFrame*()>;

    DocTemplate(int resourceId, const QString& docString, DocumentFactory makeDocument,
                ViewFactory makeView, FrameFactory makeFrame = {});
    ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    int resourceId() const { return resourceId_; }
    int menuId() const { return menuId_; }
    int acceleratorId() const { return accelId_; }
    void setAcceleratorId(int id) { accelId_ = id; }
    const DocString& docString() const { return docString_; }

    // An empty path makes a new untitled document ("<docName><n>"), otherwise the file is opened.
    // The document gets a child frame with one view in the main frame. Returns nullptr when the
    // kind's new/open step fails (the step or the framework has told the user).
    Document* openDocumentFile(const QString& path);

    // A QFileDialog filter for this kind: "Text Files (*.txt)".
    QString fileFilter() const { return docString_.filterName; }
    // True when the path ends with the kind's extension (case-insensitive).
    bool matchesExtension(const QString& path) const;

    const std::vector<Document*>& documents() const { return documents_; }
    void addDocument(Document* doc);
    void removeDocument(Document* doc);

    // Makes another window on the document (used for the first window, too).
    ChildFrame* createNewFrame(Document* doc);

private:
    int resourceId_;
    int menuId_;
    int accelId_;
    DocString docString_;
    DocumentFactory makeDocument_;
    ViewFactory makeView_;
    FrameFactory makeFrame_;
    std::vector<Document*> documents_;
    int untitledCount_ = 0;
};

}  // namespace ledgerly
