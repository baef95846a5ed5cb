#pragma once
// COrganizerApp: the program object. Start-up registers the four kinds, makes the main frame,
// restores its placement and reads the settings, then opens the command-line document or runs
// New (the chooser). The idle pass fills the status line and runs the reminder views' alarm
// checks. At exit the changed settings are written.
#include <QStringList>
#include <memory>

#include "app/document_kinds.h"
#include "platform/application.h"

namespace ledgerly {

class CMainFrame;
class HelpWindow;

class COrganizerApp : public Application {
    Q_OBJECT
public:
    // `settingsPath` empty: the settings file in $XDG_CONFIG_HOME.
    explicit COrganizerApp(QString settingsPath = {}, ShellHooks hooks = shellHooks());
    ~COrganizerApp() override;

    static COrganizerApp* instance();

    // Start-up. `args` are the command-line arguments after the program name: one path, or
    // several documents (documentArguments); `requestedShow` the show command the program was
    // started with (1 normal).
    bool initInstance(const QStringList& args, unsigned requestedShow = 1);
    // Exit: page set-up, text settings, "ShowCmd" (when changed), recent files.
    void exitInstance();
    // initInstance, the event loop, exitInstance.
    int run(const QStringList& args);
    // Documents handed over by a later start: the main window comes to the front and opens them
    // one after another, as File Open does.
    void openDocuments(const QStringList& paths);

    CMainFrame* frame() const { return frame_; }
    HelpWindow* helpWindow();
    ShellHooks& hooks() { return hooks_; }

    void onFileNew() override;
    void onIdle(int count) override;
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;
    bool interceptCommand(int id) override;

    void showAbout();
    void showHelp(const QString& page, const QString& anchor = {});
    // Context help (Shift+F1): the next click on a window, button or menu command shows its help.
    void enterHelpMode();
    bool inHelpMode() const { return helpMode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveHelpMode();
    void reportFirstIdle();
    QString helpPageAt(QWidget* widget) const;

    ShellHooks hooks_;
    CMainFrame* frame_ = nullptr;
    std::unique_ptr<HelpWindow> help_;
    int showCmdAsRead_ = 1;
    bool helpMode_ = false;
    bool running_ = false;
};

}  // namespace ledgerly
