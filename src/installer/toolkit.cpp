/*
 * Holds the installer's state behind the script's calls. initializeFrame parses the command line,
 * fills the STF_ symbols, and creates the frame and a DialogStack that shares symbols_.
 * initializeInstall then sets installReady_, which every file and menu operation requires. Dialog
 * calls go to the stack, files are queued from inf_ sections into copyList_ and copied from there,
 * and menu calls go to menu_. With an answer file, message boxes become transcript lines and beeps
 * are skipped, so a scripted run never waits on a person.
 */
#include "installer/toolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "installer/paths.h"
#include "installer/setup_frame.h"

namespace ledgerly::setup {

namespace {

const char kUsage[] =
    "Usage: ledginst [--source DIR] [--inf FILE] [--answers FILE]\n"
    "Installs Ledgerly from the install disk ledginst lies on.\n"
    "  --source DIR    take the files from DIR instead of the folder of ledginst\n"
    "  --inf FILE      read the file list from FILE instead of SETUP.INF beside ledginst\n"
    "  --answers FILE  answer the dialogs from FILE (one line a dialog: the event, then\n"
    "                  optionally a tab and the text of the edit field) and write what is\n"
    "                  shown to standard output\n";

// Appends '/' so that file names can be appended directly: "/media/disk" becomes "/media/disk/",
// and an empty string becomes "/".
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

}  // namespace

Toolkit::Toolkit() = default;
Toolkit::~Toolkit() = default;

// Returns -1 after printing the usage, 0 when an argument is not understood or the answer file
// cannot be read, and 1 with the frame shown.
int Toolkit::initializeFrame(const QStringList& args) {
    const std::string own = withSlash(QCoreApplication::applicationDirPath().toStdString());
    std::string source = own;
    std::string inf;
    std::optional<std::string> answers;
    bool understood = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return -1;
        }
        const bool takesValue = a == QLatin1String("--source") || a == QLatin1String("--inf") ||
                                a == QLatin1String("--answers");
        // An unknown argument, or a known option given last without a value, marks the command
        // line as not understood. The loop still goes on, so a later --help still prints the usage
        // and --answers is still read.
        if (!takesValue || i + 1 >= args.size()) {
            understood = false;
            continue;
        }
        const std::string value = args[++i].toStdString();
        if (a == QLatin1String("--source")) {
            // An empty --source value stays empty rather than becoming "/".
            source = value.empty() ? value : withSlash(value);
        } else if (a == QLatin1String("--inf")) {
            inf = value;
        } else {
            answers = value;
        }
    }
    if (answers) {
        // Even when the rest cannot be used, a scripted run never waits for a person.
        answers_ = std::make_unique<AnswerFile>();
        std::string error;
        if (!answers_->read(*answers, &error)) {
            std::fprintf(stderr, "ledginst: %s: %s\n", answers->c_str(), error.c_str());
            return 0;
        }
    }
    if (!understood) {
        return 0;
    }
    // STF_CWDDIR keeps its trailing slash, so the script's "SETUP.INF" appended to it names a file
    // in the program's folder.
    symbols_["STF_CWDDIR"] = own;
    symbols_["STF_SRCDIR"] = source;
    symbols_["STF_SRCINFPATH"] = inf;
    frame_ = std::make_unique<SetupFrame>();
    // The stack holds a reference to symbols_, so dialog results can be read back through
    // symbolValue.
    dialogs_ = std::make_unique<DialogStack>(frame_.get(), symbols_);
    if (answers_) {
        dialogs_->setScripted(answers_.get(), [this](const std::string& l) { record(l); });
    }
    // When the user closes the frame, the enabled top dialog is left by its Exit button, or by
    // Continue when it has none (an Info0 message).
    frame_->setOnClose([this] {
        if (SetupDialog* d = dialogs_->top(); d != nullptr && d->isEnabled()) {
            if (!d->press("EXIT")) {
                d->press("CONTINUE");
            }
        }
    });
    frame_->show();
    return 1;
}

bool Toolkit::setBitmap(std::string_view library, int id) {
    // False without a frame, for any other library, or for a picture other than 1.
    return frame_ && library == kDialogLibrary && frame_->setPicture(id);
}

void Toolkit::setCaption(std::string_view caption) {
    if (frame_) {
        frame_->setWindowTitle(QString::fromUtf8(caption.data(), caption.size()));
    }
}

void Toolkit::terminateFrame() {
    // The dialogs are children of the frame, and the stack deletes them itself. Resetting the
    // stack first keeps the frame from deleting them while the stack still holds their pointers.
    dialogs_.reset();
    frame_.reset();
}

void Toolkit::setSymbolValue(const std::string& name, const std::string& value) {
    symbols_[name] = value;
}

std::string Toolkit::symbolValue(const std::string& name) const {
    // A missing name reads as empty and, unlike operator[], is not inserted.
    const auto it = symbols_.find(name);
    return it == symbols_.end() ? std::string() : it->second;
}

bool Toolkit::openInf(const std::string& path) {
    std::string error;
    // The reason for a failed read goes to standard error only when LEDGINST_DEBUG is set.
    if (!inf_.read(path, &error)) {
        if (debugging()) {
            debugOut(path + ": " + error + "\n");
        }
        return false;
    }
    return true;
}

bool Toolkit::addSectionFilesToCopyList(std::string_view section, const std::string& source,
                                        const std::string& destination) {
    // An unknown section gives false and queues nothing. Each listed file is queued with the same
    // relative name under the destination.
    const std::vector<std::string>* files = inf_.section(section);
    if (files == nullptr) {
        return false;
    }
    for (const std::string& f : *files) {
        copyList_.add(source, f, joinPath(destination, f));
    }
    return true;
}

bool Toolkit::copyFilesInCopyList() {
    std::string error;
    // On failure a warning "Could not copy " followed by copyAll's error text is shown, and false
    // is returned.
    if (copyList_.copyAll(&error)) {
        return true;
    }
    warningBox("Ledgerly Setup", "Could not copy " + error);
    return false;
}

bool Toolkit::doDialog(std::string_view library, int number, std::string_view procedure,
                       int helpNumber, std::string_view helpProcedure) {
    if (!dialogs_ || library != kDialogLibrary) {
        return false;
    }
    // A help target is kept only with the procedure FHelpDlgProc; any other help procedure sets
    // the help number to 0, so the Help button does nothing.
    if (helpNumber != 0 && helpProcedure != "FHelpDlgProc") {
        helpNumber = 0;
    }
    return dialogs_->show(number, procedure, helpNumber);
}

void Toolkit::killDialogs(int count) {
    if (dialogs_) {
        dialogs_->pop(count);
    }
}

bool Toolkit::initializeInstall() {
    // Requires the frame and known desktop places; until this succeeds, every file and menu
    // operation below returns false.
    installReady_ = frame_ != nullptr && DesktopPlaces::fromEnvironment().known();
    return installReady_;
}

bool Toolkit::checkDestination(const std::string& path) const {
    return destinationUsable(path);
}

bool Toolkit::createDir(const std::string& path, unsigned) {
    return installReady_ && validDirPath(path) && createDirectories(path);
}

bool Toolkit::createProgmanGroup(std::string_view group, std::string_view, unsigned) {
    return installReady_ && menu_.createGroup(group);
}

bool Toolkit::showProgmanGroup(std::string_view group, std::string_view, unsigned) {
    // A menu folder has no window of its own: it shows in the desktop menu once it exists.
    return installReady_ && menu_.groupExists(group);
}

bool Toolkit::createProgmanItem(std::string_view group, std::string_view item,
                                const std::string& commandLine, unsigned mode) {
    // The kItemReplace bit of mode becomes the replace flag of the menu item.
    return installReady_ && menu_.createItem(group, item, commandLine, (mode & kItemReplace) != 0);
}

void Toolkit::record(const std::string& line) {
    // Lines go to the transcript callback when one is set; otherwise each goes to standard output
    // and is flushed at once, so a reader sees it as soon as it is written.
    if (transcript_) {
        transcript_(line);
        return;
    }
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

void Toolkit::warningBox(const std::string& caption, const std::string& text) {
    // In the scripted mode the warning is recorded as "warning <caption>: <text>" instead of being
    // shown.
    if (answers_) {
        record("warning " + caption + ": " + text);
        return;
    }
    QMessageBox::warning(frame_.get(), QString::fromStdString(caption),
                         QString::fromStdString(text));
}

void Toolkit::stopBox(const std::string& caption, const std::string& text) {
    if (answers_) {
        record("stop " + caption + ": " + text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, frame_.get());
    // Application-modal, so neither the frame nor any dialog can be used until the box is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void Toolkit::beep() {
    if (!answers_) {
        QApplication::beep();
    }
}

bool Toolkit::debugging() {
    // Any non-empty value turns debugging on, "0" included.
    const char* v = std::getenv("LEDGINST_DEBUG");
    return v != nullptr && v[0] != '\0';
}

void Toolkit::debugOut(const std::string& text) {
    std::fprintf(stderr, "%s", text.c_str());
    std::fflush(stderr);
}

}  // namespace ledgerly::setup
