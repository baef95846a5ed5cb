/*
 * Keeps one document's title, absolute path, modified flag and view list, and runs the framework
 * side of new, open, save and close around the virtual steps that kinds override. Saving goes
 * doSave → onSaveDocument, asking for a name through FileDialog first when the path is empty.
 * Closing goes saveModified or canCloseFrame → onCloseDocument, which closes every frame without
 * prompting, clears the data, leaves the template and schedules deletion. closing_ makes
 * onCloseDocument run once. The document also answers the save, save-as and close commands on the
 * command route.
 */
#include "platform/document.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/application.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/view.h"

namespace ledgerly {

Document::Document() = default;

Document::~Document() {
    // Each view still attached gets detachDocument before the document goes.
    for (View* v : views_) {
        v->detachDocument();
    }
    // Covers deletion without onCloseDocument, which otherwise clears template_ first.
    if (template_ != nullptr) {
        template_->removeDocument(this);
    }
}

void Document::setTitle(const QString& title) {
    title_ = title;
    emit titleChanged();
}

void Document::setPathName(const QString& path, bool addToRecent) {
    // A relative "a.txt" is stored as a full path from the current directory, while the title is
    // just "a.txt".
    path_ = QFileInfo(path).absoluteFilePath();
    setTitle(QFileInfo(path).fileName());
    // The recent list gets the absolute path, not the one passed in.
    if (addToRecent && Application::instance() != nullptr) {
        Application::instance()->addToRecentFileList(path_);
    }
}

void Document::setModified(bool modified) {
    // Emits only on a real change, so repeated setModified(true) signals once.
    if (modified_ != modified) {
        modified_ = modified;
        emit modifiedChanged(modified);
    }
}

void Document::addView(View* view) {
    // A view added twice is listed once.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
    }
}

void Document::removeView(View* view) {
    std::erase(views_, view);
}

void Document::updateAllViews(View* sender, int hint) {
    // Iterates a copy so an onUpdate may add or remove views; the sender is skipped because it
    // made the change.
    for (View* v : std::vector<View*>(views_)) {
        if (v != sender) {
            v->onUpdate(sender, hint);
        }
    }
}

bool Document::onNewDocument() {
    deleteContents();
    // With the path cleared, the next save asks for a name.
    path_.clear();
    setModified(false);
    return true;
}

bool Document::onOpenDocument(const QString& path) {
    (void)path;
    deleteContents();
    setModified(false);
    return true;
}

bool Document::onSaveDocument(const QString& path) {
    (void)path;
    // The default steps do no I/O and report success.
    setModified(false);
    return true;
}

void Document::onCloseDocument() {
    // Runs once; any later call, including one from a frame closed below, returns at once.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Iterates a copy so views_ may change while frames close.
    for (View* v : std::vector<View*>(views_)) {
        if (ChildFrame* f = v->frame()) {
            f->closeWithoutAsking();
        }
    }
    deleteContents();
    if (template_ != nullptr) {
        template_->removeDocument(this);
        template_ = nullptr;
    }
    // Deletion waits for the event loop, so callers further up the stack, such as the closing
    // frame, can still use the document.
    deleteLater();
}

bool Document::saveModified() {
    if (!modified_) {
        return true;
    }
    QString name = title_;
    // An empty title falls back to the kind's docName.
    if (name.isEmpty() && template_ != nullptr) {
        name = template_->docString().docName;
    }
    int r = MessageBox::show(QStringLiteral("Save changes to %1?").arg(name),
                             MessageBox::YesNoCancel, MessageBox::Warning);
    // Cancel stops the close; Yes returns what the save returns, so a cancelled Save As dialog
    // also stops it; any other answer goes on unsaved.
    if (r == MessageBox::IdCancel) {
        return false;
    }
    if (r == MessageBox::IdYes) {
        return doFileSave();
    }
    return true;
}

bool Document::canCloseFrame(ChildFrame* frame) {
    int others = 0;
    for (View* v : views_) {
        if (v->frame() != nullptr && v->frame() != frame) {
            ++others;
        }
    }
    // Only the last frame prompts: closing one of two windows asks nothing.
    return others > 0 || saveModified();
}

bool Document::doSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        FileDialog::Request req;
        req.caption = QStringLiteral("Save As");
        QString suggested = path_.isEmpty() ? title_ : path_;
        // section(": ", -1) keeps the text after the last ": ", or the whole title when there is
        // none.
        if (path_.isEmpty() && template_ != nullptr) {
            // "Telephones: Untitled1" suggests "Untitled1.phn".
            suggested = title_.section(QStringLiteral(": "), -1) + template_->docString().filterExt;
        }
        req.initialPath = suggested;
        if (template_ != nullptr) {
            req.filters = template_->fileFilter();
            // The whole filters string is the selected filter, which picks a filter only when
            // there is just one.
            req.selectedFilter = req.filters;
        }
        target = FileDialog::getSaveFileName(req);
        if (target.isEmpty()) {
            // A cancelled dialog saves nothing and returns false.
            return false;
        }
        // A name without a suffix gets the kind's extension, so "report" becomes "report.txt"; a
        // name with any suffix is kept as typed.
        if (template_ != nullptr && QFileInfo(target).suffix().isEmpty()) {
            target += template_->docString().filterExt;
        }
    }
    if (!onSaveDocument(target)) {
        return false;
    }
    // With replace false the document keeps its old path and title.
    if (replace) {
        setPathName(target);
    }
    return true;
}

bool Document::doFileSave() {
    // An untitled document has an empty path, so this goes through the Save As dialog.
    return doSave(path_);
}

bool Document::onCommand(int id) {
    switch (id) {
        case cmd::FileSave:
            // The result is dropped: the command counts as handled whether or not the save
            // succeeded.
            doFileSave();
            return true;
        case cmd::FileSaveAs:
            doSave(QString());
            return true;
        case cmd::FileClose:
            if (saveModified()) {
                onCloseDocument();
            }
            return true;
        default:
            return false;
    }
}

bool Document::onUpdateCommand(int id, CommandState& state) {
    (void)state;
    // Save, Save As and Close are always enabled, so state keeps its defaults.
    return id == cmd::FileSave || id == cmd::FileSaveAs || id == cmd::FileClose;
}

}  // namespace ledgerly
