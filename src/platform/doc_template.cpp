/*
 * Creates documents of one kind. openDocumentFile makes the document from its factory and
 * registers it with addDocument. It builds the first frame and view through createNewFrame, then
 * runs the new or open step. On success it runs the views' initial update and shows and activates
 * the frame. Empty factories fall back to a plain ChildFrame and View. The template lists its
 * documents and clears their template pointer when destroyed, while a Document removes itself from
 * the list when it closes or is deleted.
 */
#include "platform/doc_template.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>

#include "platform/application.h"
#include "platform/child_frame.h"
#include "platform/document.h"
#include "platform/main_frame.h"
#include "platform/view.h"

namespace ledgerly {

DocString DocString::parse(const QString& text) {
    // Missing parts become empty: "A\nB" gives windowTitle A and docName B with the other five
    // empty. Parts beyond the seventh are ignored.
    QStringList p = text.split(QLatin1Char('\n'));
    while (p.size() < 7) {
        p.append(QString());
    }
    return DocString{p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
}

DocTemplate::DocTemplate(int resourceId, const QString& docString, DocumentFactory makeDocument,
                         ViewFactory makeView, FrameFactory makeFrame)
    : resourceId_(resourceId),
      menuId_(resourceId),
      accelId_(resourceId),
      docString_(DocString::parse(docString)),
      makeDocument_(std::move(makeDocument)),
      makeView_(std::move(makeView)),
      makeFrame_(std::move(makeFrame)) {}

DocTemplate::~DocTemplate() {
    for (Document* doc : documents_) {
        doc->setDocTemplate(nullptr);
    }
}

bool DocTemplate::matchesExtension(const QString& path) const {
    // An empty filterExt matches nothing, since every path would end with an empty string.
    return !docString_.filterExt.isEmpty() &&
           path.endsWith(docString_.filterExt, Qt::CaseInsensitive);
}

void DocTemplate::addDocument(Document* doc) {
    // Adding the same document twice is ignored.
    if (std::find(documents_.begin(), documents_.end(), doc) == documents_.end()) {
        documents_.push_back(doc);
        doc->setDocTemplate(this);
    }
}

void DocTemplate::removeDocument(Document* doc) {
    std::erase(documents_, doc);
}

ChildFrame* DocTemplate::createNewFrame(Document* doc) {
    Application* app = Application::instance();
    // Without an application or main frame no window is made, and openDocumentFile goes on with a
    // null frame.
    if (app == nullptr || app->mainFrame() == nullptr) {
        return nullptr;
    }
    ChildFrame* frame = makeFrame_ ? makeFrame_() : new ChildFrame;
    View* view = makeView_ ? makeView_(doc) : nullptr;
    // A view factory that returns nullptr also falls back to a plain View.
    if (view == nullptr) {
        view = new View(doc);
    }
    frame->setView(view);
    app->mainFrame()->addChild(frame);
    return frame;
}

Document* DocTemplate::openDocumentFile(const QString& path) {
    Document* doc = makeDocument_ ? makeDocument_() : nullptr;
    if (doc == nullptr) {
        return nullptr;
    }
    addDocument(doc);
    ChildFrame* frame = createNewFrame(doc);
    bool ok;
    if (path.isEmpty()) {
        // Numbers count from untitledCount_ + 1: docName "Untitled" after two successful new
        // documents gives "Untitled3". The counter rises only on success, so a failed new reuses
        // its number.
        doc->setTitle(docString_.docName + QString::number(untitledCount_ + 1));
        ok = doc->onNewDocument();
        if (ok) {
            ++untitledCount_;
        }
    } else {
        // The wait cursor stays up only for the length of onOpenDocument.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = doc->onOpenDocument(path);
        QApplication::restoreOverrideCursor();
        if (ok) {
            // The path is set only after a successful open; setPathName also makes the file name
            // the title and adds the file to the recent list.
            doc->setPathName(path);
        }
    }
    if (!ok) {
        // The step has told the user; the half-made window goes without a save prompt.
        doc->setModified(false);
        // This closes the frame made above and schedules the document's deletion, so the caller
        // gets nullptr and nothing may keep the document.
        doc->onCloseDocument();
        return nullptr;
    }
    // Iterates a copy, so a view that adds or removes views during its initial update cannot break
    // the loop.
    for (View* v : std::vector<View*>(doc->views())) {
        v->onInitialUpdate();
    }
    if (frame != nullptr) {
        frame->updateTitle();
        frame->showInitially();
        // A new window takes the keyboard, whichever dialog or progress window came before it.
        if (Application* app = Application::instance(); app && app->mainFrame()) {
            app->mainFrame()->activateChild(frame);
            app->mainFrame()->focusActiveChild();
        }
    }
    return doc;
}

}  // namespace ledgerly
