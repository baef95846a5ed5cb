/*
 * Runs the program object: it registers itself as the one global instance, owns the document
 * templates, settings file, recent-file list and idle driver, and handles New, Open, the
 * recent-file slots and Exit. Opening a file first looks for an open document with the same
 * absolute path, then checks the file on disk, then hands it to the template picked by extension.
 * The templates' own lists are the only record of open documents, so documents() gathers them on
 * each call. Settings are read once by loadStdProfileSettings and written by
 * saveStdProfileSettings.
 */
#include "platform/application.h"

#include <QApplication>
#include <QFileInfo>

#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/file_dialog.h"
#include "platform/focus_keeper.h"
#include "platform/idle_driver.h"
#include "platform/main_frame.h"
#include "platform/message_box.h"
#include "platform/settings_access.h"
#include "platform/view.h"

namespace ledgerly {

namespace {
// Set by the constructor and cleared by the destructor; instance() returns it and holds nullptr
// when no Application exists.
Application* g_instance = nullptr;
}

Application::Application(QString appName, QString settingsPath)
    : appName_(std::move(appName)),
      profile_(settingsPath.isEmpty() ? ProfileFile::settingsPath() : settingsPath) {
    g_instance = this;
    FocusKeeper::install();
    MessageBox::setDefaultCaption(appName_);
    // The driver calls back into this object, so it must be stopped before the object goes away,
    // as the destructor does first.
    idle_ = std::make_unique<IdleDriver>([this](int count) { onIdle(count); });
}

Application::~Application() {
    idle_->stop();
    // Cleared only when it still points here, so destroying an older instance does not unregister
    // a newer one.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

Application* Application::instance() {
    return g_instance;
}

void Application::addDocTemplate(std::unique_ptr<DocTemplate> t) {
    templates_.push_back(std::move(t));
}

DocTemplate* Application::templateForPath(const QString& path) const {
    for (const auto& t : templates_) {
        if (t->matchesExtension(path)) {
            return t.get();
        }
    }
    // Falls back to the first template when no extension matches; nullptr only when no template
    // was added.
    return templates_.empty() ? nullptr : templates_.front().get();
}

std::vector<Document*> Application::documents() const {
    std::vector<Document*> all;
    for (const auto& t : templates_) {
        // Documents come in template order, each template's in its own order. Callers loop over
        // this copy, so changes to a template's list during their loop do not affect it.
        all.insert(all.end(), t->documents().begin(), t->documents().end());
    }
    return all;
}

Document* Application::openDocumentFile(const QString& path) {
    QFileInfo info(path);
    QString full = info.absoluteFilePath();
    for (Document* doc : documents()) {
        // An untitled document has an empty path and never matches, so each New gives a separate
        // document.
        if (!doc->pathName().isEmpty() && doc->pathName() == full) {
            if (!doc->views().empty() && doc->views().front()->frame() != nullptr &&
                mainFrame_ != nullptr) {
                mainFrame_->activateChild(doc->views().front()->frame());
            }
            return doc;
        }
    }
    if (!info.exists()) {
        MessageBox::show(QStringLiteral("%1 was not found.").arg(path), MessageBox::Ok,
                         MessageBox::Warning);
        // The path is looked up in its absolute form, so an entry stored that way is dropped from
        // the list.
        recent_.remove(static_cast<int>(recent_.entries().indexOf(full)));
        return nullptr;
    }
    if (!info.isFile() && !info.isDir()) {
        // A FIFO, a device or a socket: never opened, as reading one could wait for ever.
        MessageBox::show(QStringLiteral("Cannot open %1: it is not a regular file.").arg(full),
                         MessageBox::Ok, MessageBox::Warning);
        return nullptr;
    }
    // A directory passed the previous check and is refused here with the general message, as is an
    // unreadable file.
    if (!info.isFile() || !info.isReadable()) {
        MessageBox::show(QStringLiteral("Failed to open document."), MessageBox::Ok,
                         MessageBox::Warning);
        return nullptr;
    }
    DocTemplate* t = templateForPath(full);
    return t != nullptr ? t->openDocumentFile(full) : nullptr;
}

void Application::addToRecentFileList(const QString& path) {
    recent_.add(path);
}

void Application::onFileNew() {
    if (!templates_.empty()) {
        templates_.front()->openDocumentFile(QString());
    }
}

void Application::onFileOpen() {
    QStringList filters;
    for (const auto& t : templates_) {
        if (!t->fileFilter().isEmpty()) {
            filters.append(t->fileFilter());
        }
    }
    filters.append(QStringLiteral("All Files (*)"));
    FileDialog::Request req;
    req.caption = QStringLiteral("Open");
    req.filters = filters.join(QStringLiteral(";;"));
    // Preselects the first template's filter, or "All Files" when no template has one; the list is
    // never empty.
    req.selectedFilter = filters.front();
    QString path = FileDialog::getOpenFileName(req);
    if (!path.isEmpty()) {
        openDocumentFile(path);
    }
}

bool Application::saveAllModified() {
    for (Document* doc : documents()) {
        // Stops at the first refusal: documents after it are not asked.
        if (!doc->saveModified()) {
            return false;
        }
    }
    return true;
}

void Application::closeAllDocuments() {
    for (Document* doc : documents()) {
        // Cleared first so closing does not ask to save.
        doc->setModified(false);
        doc->onCloseDocument();
    }
}

void Application::onIdle(int count) {
    (void)count;
    if (mainFrame_ != nullptr) {
        mainFrame_->updateToolbarState();
    }
}

void Application::loadStdProfileSettings() {
    recent_.load(profile_);
    // Both get the value read, so a later save can tell whether it changed.
    previewPages_ = previewPagesAsRead_ = settings::readPreviewPages(profile_);
}

void Application::saveStdProfileSettings() {
    recent_.save(profile_);
    settings::writePreviewPages(profile_, previewPages_, previewPagesAsRead_);
    // After writing, the written value counts as read; for example, read 2, set 3, save passes (3,
    // 2), after which the stored baseline is 3.
    previewPagesAsRead_ = previewPages_;
}

bool Application::onCommand(int id) {
    if (id >= cmd::RecentFile1 && id < cmd::RecentFile1 + cmd::RecentFileCount) {
        int index = id - cmd::RecentFile1;
        if (index < recent_.entries().size()) {
            openDocumentFile(recent_.entries()[index]);
        }
        // A slot past the list's end is still reported as handled but opens nothing: with two
        // entries, the third slot gives index 2 and nothing happens.
        return true;
    }
    switch (id) {
        case cmd::FileNew:
            onFileNew();
            return true;
        case cmd::FileOpen:
            onFileOpen();
            return true;
        case cmd::AppExit:
            if (mainFrame_ != nullptr) {
                mainFrame_->close();
            }
            return true;
        default:
            return false;
    }
}

bool Application::onUpdateCommand(int id, CommandState& state) {
    if (id >= cmd::RecentFile1 && id < cmd::RecentFile1 + cmd::RecentFileCount) {
        state.enabled = id - cmd::RecentFile1 < recent_.entries().size();
        return true;
    }
    // The three commands are claimed without changing `state`, so they keep whatever the caller
    // set.
    return id == cmd::FileNew || id == cmd::FileOpen || id == cmd::AppExit;
}

}  // namespace ledgerly
