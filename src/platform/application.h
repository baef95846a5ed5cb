#pragma once
// Application: the program object. It owns the document templates, the settings file, the
// recent-file list and the idle driver, keeps the main frame, and handles the application-level
// commands (New, Open, recent files, Exit) at the end of the command route.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/command_target.h"
#include "platform/profile_file.h"
#include "platform/recent_file_list.h"

namespace ledgerly {

class DocTemplate;
class Document;
class IdleDriver;
class MainFrame;

class Application : public QObject, public CommandTarget {
    Q_OBJECT
public:
    // `settingsPath` empty: ProfileFile::settingsPath().
    explicit Application(QString appName, QString settingsPath = {});
    ~Application() override;

    static Application* instance();

    const QString& appName() const { return appName_; }
    ProfileFile& profile() { return profile_; }
    RecentFileList& recentFiles() { return recent_; }

    void addDocTemplate(std::unique_ptr<DocTemplate> t);
    const std::vector<std::unique_ptr<DocTemplate>>& docTemplates() const { return templates_; }
    // The kind whose extension the path has, or the first kind.
    DocTemplate* templateForPath(const QString& path) const;
    std::vector<Document*> documents() const;

    MainFrame* mainFrame() const { return mainFrame_; }
    void setMainFrame(MainFrame* frame) { mainFrame_ = frame; }

    // Opens a file as a document of its kind; activates it when already open. On failure the
    // user is told and nullptr comes back.
    Document* openDocumentFile(const QString& path);
    void addToRecentFileList(const QString& path);

    // New: a new document of the first kind (COrganizerApp shows its chooser instead).
    virtual void onFileNew();
    // Open: the file dialog with every kind's filter and "All Files".
    virtual void onFileOpen();
    // Asks every modified document to save; false when the user cancelled.
    bool saveAllModified();
    // Closes every document without asking.
    void closeAllDocuments();

    // The idle pass; the default keeps the toolbar's enabled states current.
    virtual void onIdle(int count);
    IdleDriver& idleDriver() { return *idle_; }

    // The recent files and the preview page count (read at start-up, written at exit).
    void loadStdProfileSettings();
    void saveStdProfileSettings();
    int previewPages() const { return previewPages_; }
    void setPreviewPages(int pages) { previewPages_ = pages; }

    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;
    // Offered every command before the route (context-help mode takes them); true swallows it.
    virtual bool interceptCommand(int id) {
        (void)id;
        return false;
    }

private:
    QString appName_;
    ProfileFile profile_;
    RecentFileList recent_;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    MainFrame* mainFrame_ = nullptr;
    std::unique_ptr<IdleDriver> idle_;
    int previewPages_ = 0;
    int previewPagesAsRead_ = 0;
};

}  // namespace ledgerly
