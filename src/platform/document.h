#pragma once
// Document: title, path, modified flag and views of one open document. The kinds override the
// new / open / save / close steps; the framework runs the prompts and dialogs around them.
#include <QObject>
#include <QString>
#include <vector>

#include "platform/command_target.h"

namespace ledgerly {

class ChildFrame;
class DocTemplate;
class View;

class Document : public QObject, public CommandTarget {
    Q_OBJECT
public:
    Document();
    ~Document() override;

    DocTemplate* docTemplate() const { return template_; }
    void setDocTemplate(DocTemplate* t) { template_ = t; }

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& pathName() const { return path_; }
    // Sets the path and the title (the file's name); adds it to the recent-file list.
    void setPathName(const QString& path, bool addToRecent = true);

    bool isModified() const { return modified_; }
    void setModified(bool modified = true);

    const std::vector<View*>& views() const { return views_; }
    void addView(View* view);
    void removeView(View* view);
    // Tells every view but `sender` that the document changed.
    void updateAllViews(View* sender, int hint = 0);

    // The kinds' steps. Each returns false on failure after telling the user what went wrong;
    // the framework then drops the document (new/open) or keeps it unsaved (save).
    virtual bool onNewDocument();
    virtual bool onOpenDocument(const QString& path);
    virtual bool onSaveDocument(const QString& path);
    // Closes every window of the document and deletes it (later, from the event loop).
    virtual void onCloseDocument();
    // Drops the document's data; called before new and open.
    virtual void deleteContents() {}

    // Asks "Save changes to <title>?" when modified: Yes saves, No goes on, Cancel stops.
    // Returns false when the user cancelled or the save failed.
    virtual bool saveModified();
    // Called when a window of the document is about to close; true lets it close.
    virtual bool canCloseFrame(ChildFrame* frame);

    // Saves to `path`, or asks for a name first when it is empty ("Save As" or an untitled
    // document). `replace` makes the new name the document's path.
    bool doSave(const QString& path, bool replace = true);
    virtual bool doFileSave();

    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;

    bool isClosing() const { return closing_; }

signals:
    void titleChanged();
    void modifiedChanged(bool modified);

private:
    DocTemplate* template_ = nullptr;
    QString title_;
    QString path_;
    bool modified_ = false;
    bool closing_ = false;
    std::vector<View*> views_;
};

}  // namespace ledgerly
