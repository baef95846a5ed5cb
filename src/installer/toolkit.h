#pragma once
// Toolkit: what the setup script is written against. It owns the setup frame, the symbol table,
// the installation description (SETUP.INF) and its copy list, the numbered dialogs, the message
// boxes and the user's desktop menu. Each operation reports success as the script expects it;
// what failed in detail goes to the user through the toolkit's own messages.
//
// Symbols set by initializeFrame: "STF_CWDDIR" is the folder ledginst runs from and
// "STF_SRCDIR" the source folder of the files (the same folder, or --source), both ending with
// "/"; "STF_SRCINFPATH" is the description named by --inf, or empty.
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>

#include "installer/copy_list.h"
#include "installer/desktop_menu.h"
#include "installer/inf_file.h"
#include "installer/setup_dialogs.h"

namespace ledgerly::setup {

class SetupFrame;

// The built-in dialog set (dialogs and the frame picture are taken from it by number).
inline constexpr std::string_view kDialogLibrary = "setupdlg";
// Mode of createProgmanItem: replace an item of the same name.
inline constexpr unsigned kItemReplace = 1024;

class Toolkit {
public:
    Toolkit();
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // Reads the command line (arguments after the program name) and shows the frame: 1 when
    // done, 0 when the command line is wrong or an answer file cannot be read, -1 when the
    // usage was asked for (printed to standard output) and setup should end without a word.
    int initializeFrame(const QStringList& args);
    SetupFrame* frame() const { return frame_.get(); }
    bool setBitmap(std::string_view library, int id);
    void setCaption(std::string_view caption);
    void terminateFrame();

    void setSymbolValue(const std::string& name, const std::string& value);
    std::string symbolValue(const std::string& name) const;

    bool openInf(const std::string& path);
    bool addSectionFilesToCopyList(std::string_view section, const std::string& source,
                                   const std::string& destination);
    bool copyFilesInCopyList();

    bool doDialog(std::string_view library, int number, std::string_view procedure, int helpNumber,
                  std::string_view helpProcedure);
    void killDialogs(int count);

    // False when the frame is missing or no home folder is known for the desktop menu.
    bool initializeInstall();
    bool checkDestination(const std::string& path) const;
    bool createDir(const std::string& path, unsigned mode);
    bool createProgmanGroup(std::string_view group, std::string_view path, unsigned mode);
    bool showProgmanGroup(std::string_view group, std::string_view showCommand, unsigned mode);
    bool createProgmanItem(std::string_view group, std::string_view item,
                           const std::string& commandLine, unsigned mode);

    // Message boxes owned by the frame: a warning the script goes on after, and the stop box of
    // an API error. In the scripted mode they go to the transcript.
    void warningBox(const std::string& caption, const std::string& text);
    void stopBox(const std::string& caption, const std::string& text);
    void beep();
    // Where the scripted mode writes its transcript; standard output unless set.
    void setTranscript(Transcript transcript) { transcript_ = std::move(transcript); }

    // Debug output is on when LEDGINST_DEBUG is set and not empty; it goes to standard error.
    static bool debugging();
    static void debugOut(const std::string& text);

private:
    void record(const std::string& line);

    SymbolTable symbols_;
    Transcript transcript_;
    std::unique_ptr<SetupFrame> frame_;
    std::unique_ptr<DialogStack> dialogs_;  // destroyed before the frame that parents them
    std::unique_ptr<AnswerFile> answers_;
    InfFile inf_;
    CopyList copyList_;
    DesktopMenu menu_{DesktopPlaces::fromEnvironment()};
    bool installReady_ = false;
};

}  // namespace ledgerly::setup
