/*
 * Walks the leftovers the working folder finds, asks about each one that holds changes, and moves
 * each accepted one into an open or new list document through adoptWorkingCopy. Folders of failed
 * recoveries are gathered in keep, and every other leftover is discarded in one call at the end.
 */
#include "store/leftover_recovery.h"

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/doc_template.h"
#include "platform/message_box.h"
#include "platform/view.h"
#include "store/list_doc.h"
#include "store/working_folder.h"

namespace ledgerly {

namespace {

// Returns the first template matching "x" followed by the kind's document extension, or null when
// none does.
DocTemplate* templateOfKind(Application& app, const ListKind& kind) {
    for (const auto& t : app.docTemplates()) {
        if (t->matchesExtension(QStringLiteral("x") + QString::fromLatin1(kind.documentExt))) {
            return t.get();
        }
    }
    return nullptr;
}

// The document the leftover belongs to, opened, or a new one of its kind.
CListDoc* documentFor(Application& app, const WorkingFolder::Leftover& left) {
    Document* doc = nullptr;
    // A document never saved, gone from disk, or failing to open falls to a new one of the same
    // kind; a document that is not a CListDoc gives null.
    if (!left.note.document.empty() && FileSystem::posix().exists(left.note.document)) {
        doc = app.openDocumentFile(QString::fromStdString(left.note.document));
    }
    if (doc == nullptr) {
        if (DocTemplate* t = templateOfKind(app, *left.kind)) {
            doc = t->openDocumentFile(QString());
        }
    }
    return dynamic_cast<CListDoc*>(doc);
}

}  // namespace

int offerLeftoverWorkingCopies(Application& app, WorkingFolder& folder) {
    std::vector<WorkingFolder::Leftover> leftovers = folder.findLeftovers();
    std::vector<std::string> keep;
    int recovered = 0;
    for (const WorkingFolder::Leftover& left : leftovers) {
        // An unchanged copy gets no question and is not kept, so the final discard removes it.
        if (!left.changed) {
            continue;
        }
        std::string name =
            left.note.document.empty() ? left.note.title : nameOf(left.note.document);
        if (name.empty()) {
            name = std::string("an untitled document");
        }
        if (MessageBox::show(
                QStringLiteral(
                    "Ledgerly was not closed properly. Recover the unsaved changes of ") +
                    QString::fromStdString(name) + QStringLiteral("?"),
                MessageBox::YesNo, MessageBox::Question) != MessageBox::IdYes) {
            // No also leaves the folder out of keep, so it is discarded.
            continue;
        }
        CListDoc* doc = documentFor(app, left);
        FileStatus st = doc != nullptr
                            ? doc->adoptWorkingCopy(left.pair, left.header)
                            : FileStatus::error(FileStatus::Code::IoError,
                                                "The unsaved changes of " + name +
                                                    " could not be opened; they are kept for "
                                                    "the next start.");
        if (!st.ok()) {
            keep.push_back(left.folder);
            MessageBox::show(
                QString::fromStdString(doc != nullptr ? doc->userMessage(st.message) : st.message),
                MessageBox::Ok, MessageBox::Critical);
            continue;
        }
        // Marking the document modified means closing it asks to save the recovered entries.
        doc->setModified(true);
        // A copy of the view list is walked, so a view's update cannot disturb the loop.
        for (View* view : std::vector<View*>(doc->views())) {
            view->onInitialUpdate();
        }
        ++recovered;
    }
    folder.discardLeftoversExcept(keep);
    return recovered;
}

}  // namespace ledgerly
