/*
 * Shows the installer's numbered dialogs. A fixed table gives each number a title and text, and
 * the procedure name the script passes picks a Kind, which decides the buttons. DialogStack::show
 * creates a SetupDialog when that number is not already on top and disables the dialogs beneath
 * it. It then runs a local event loop until the dialog emits answered, and stores the event in
 * "DLGEVENT" and the edit text in "EditTextOut" of the shared symbol table. In the scripted mode a
 * zero-delay timer feeds the next AnswerFile line into the dialog as if a user had typed it and
 * pressed the button; pop deletes dialogs from the top and re-enables the one left.
 */
#include "installer/setup_dialogs.h"

#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ledgerly::setup {

namespace {

// One entry of the text table; number is the key that textOf looks up for both the dialog and its
// help.
struct DialogText {
    int number;
    const char* title;
    const char* text;
};

// The texts of the dialogs, by number.
const DialogText kDialogTexts[] = {
    {100, "Welcome",
     "Welcome to Ledgerly Setup.\n\n"
     "Setup copies Ledgerly to a folder you choose and adds the folder \"Ledgerly 1.0\" to your "
     "desktop menu, with items that start Ledgerly and open its help and its README.\n\n"
     "Choose Continue to go on, or Exit to leave Setup without installing."},
    {200, "Exit Setup",
     "Ledgerly is not installed yet. If you exit Setup now, you can run it again later to "
     "install Ledgerly.\n\n"
     "Choose Continue to go back to Setup, or Exit to leave it."},
    {300, "Destination Folder",
     "Setup installs Ledgerly in the folder below. To install it somewhere else, type the full "
     "path of another folder; Setup makes it if it does not exist yet."},
    {6400, "Destination Folder",
     "The folder you typed cannot be used. Type a full path starting with \"/\", shorter than 260 "
     "bytes, of a folder that you may write or that Setup can make."},
    {700, "Setup Finished",
     "Ledgerly is installed. Open the folder \"Ledgerly 1.0\" of your desktop menu to start it; "
     "\"README FIRST\" tells what is new."},
    {600, "Setup Ended",
     "Setup was ended before Ledgerly was installed completely. Run Setup again to install it."},
    {400, "Setup Failed",
     "Setup could not install Ledgerly completely. Check that the install disk is complete and "
     "that the destination folder has room, then run Setup again."},
    {900, "Setup Help",
     "Setup asks for a folder and copies Ledgerly there: the program, its help pages, the alarm "
     "chime and the README. Shared libraries of the product, when the disk holds any, go to the "
     "folder \"lib\" beside the program.\n\n"
     "It then adds the folder \"Ledgerly 1.0\" to your desktop menu with three items: "
     "\"Ledgerly 1.0\" starts the program, \"Ledgerly Help\" opens its help pages and "
     "\"README FIRST\" opens the README.\n\n"
     "Setup writes nothing outside the folder you choose and your own desktop menu folders "
     "(~/.local/share/applications, ~/.local/share/desktop-directories and "
     "~/.config/menus). To remove Ledgerly, delete the folder and the \"ledgerly-1.0\" files in "
     "those folders."},
};

// Linear search over the table that returns the first entry with the number, or nullptr; show uses
// nullptr to refuse unknown numbers before anything is built.
const DialogText* textOf(int number) {
    for (const DialogText& t : kDialogTexts) {
        if (t.number == number) {
            return &t;
        }
    }
    return nullptr;
}

// Maps the procedure name the script passes to a Kind; any other name gives nullopt, and show then
// shows nothing and returns false.
std::optional<SetupDialog::Kind> kindOf(std::string_view procedure) {
    using Kind = SetupDialog::Kind;
    if (procedure == "FInfoDlgProc") {
        return Kind::Info;
    }
    if (procedure == "FQuitDlgProc") {
        return Kind::Quit;
    }
    if (procedure == "FEditDlgProc") {
        return Kind::Edit;
    }
    if (procedure == "FInfo0DlgProc") {
        return Kind::Info0;
    }
    if (procedure == "FHelpDlgProc") {
        return Kind::Help;
    }
    return std::nullopt;
}

}  // namespace

// Reads the whole file at once. When the file cannot be opened, the error text is set and the
// answers read before are kept; a successful read replaces them and starts again from the first
// answer.
bool AnswerFile::read(const std::string& path, std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString().toStdString();
        return false;
    }
    answers_.clear();
    next_ = 0;
    // Splitting on '\n' and dropping a trailing '\r' accepts both line-end styles; the empty piece
    // after a final newline is skipped below.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        std::string line = raw.toStdString();
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        DialogAnswer answer;
        // Only the first tab splits, so "CONTINUE\t/opt/x\ty" gives event "CONTINUE" and text
        // "/opt/x\ty". With no tab the whole line is the event and text stays nullopt, so the edit
        // field keeps its content; "CONTINUE\t" gives an empty text, which clears the field.
        const std::size_t tab = line.find('\t');
        answer.event = line.substr(0, tab);
        if (tab != std::string::npos) {
            answer.text = line.substr(tab + 1);
        }
        answers_.push_back(std::move(answer));
    }
    return true;
}

// Hands out the answers in file order, each once; after the last one it returns nullopt, which
// show turns into EXIT.
std::optional<DialogAnswer> AnswerFile::next() {
    if (next_ >= answers_.size()) {
        return std::nullopt;
    }
    return answers_[next_++];
}

// Builds the dialog from its table entry. The object names given to the buttons ("continue",
// "exit", "back", "ok", "help") are what press finds them by.
SetupDialog::SetupDialog(int number, Kind kind, QWidget* parent)
    : QDialog(parent), number_(number), kind_(kind) {
    setObjectName(QString::number(number));
    const DialogText* t = textOf(number);
    setWindowTitle(QString::fromUtf8(t->title));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(192, 192, 192); color: black; }"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromUtf8(t->text), this);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);
    label->setMinimumWidth(380);
    layout->addWidget(label);
    // Only Edit dialogs get a line edit; edit() stays nullptr for every other kind, and show
    // checks that before touching any text.
    if (kind == Kind::Edit) {
        edit_ = new QLineEdit(this);
        edit_->setObjectName(QStringLiteral("edit"));
        edit_->setAccessibleName(QStringLiteral("Destination folder"));
        label->setBuddy(edit_);
        layout->addWidget(edit_);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // A button with an event emits answered with that event name when clicked. A button with a
    // nullptr event emits nothing, and a separate connection decides what it does.
    const auto addButton = [&](const char* name, const QString& caption, const char* event) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        if (event != nullptr) {
            connect(b, &QPushButton::clicked, this,
                    [this, event] { emit answered(QString::fromLatin1(event)); });
        }
        return b;
    };
    switch (kind) {
        case Kind::Info:
            addButton("continue", tr("&Continue"), "CONTINUE")->setDefault(true);
            addButton("exit", tr("E&xit"), "EXIT");
            break;
        case Kind::Quit:
            addButton("continue", tr("&Continue"), "CONTINUE")->setDefault(true);
            addButton("exit", tr("E&xit Setup"), "EXIT");
            break;
        case Kind::Edit:
            addButton("continue", tr("&Continue"), "CONTINUE")->setDefault(true);
            addButton("back", tr("&Back"), "BACK");
            addButton("exit", tr("E&xit"), "EXIT");
            break;
        case Kind::Info0:
            // Info0 has a single OK button that reports CONTINUE, so a message dialog can only be
            // left forward.
            addButton("ok", tr("OK"), "CONTINUE")->setDefault(true);
            break;
        case Kind::Help:
            // The help dialog runs under exec in showHelp, so Close accepts it and ends that
            // nested loop instead of emitting an event.
            connect(addButton("ok", tr("Close"), nullptr), &QPushButton::clicked, this,
                    &QDialog::accept);
            break;
    }
    // Only Info and Edit dialogs get a Help button; it opens the number last set by setHelp.
    if (kind == Kind::Info || kind == Kind::Edit) {
        connect(addButton("help", tr("&Help"), nullptr), &QPushButton::clicked, this,
                &SetupDialog::showHelp);
    }
    layout->addLayout(buttons);
}

// Maps the event name to the object name of its button and clicks it, so a scripted answer takes
// the same path as a user's click. CONTINUE means "ok" on an Info0 dialog. REACTIVATE, an unknown
// event, or a kind without that button (a Quit dialog has no Back) returns false.
bool SetupDialog::press(const std::string& event) {
    const char* name = nullptr;
    if (event == "CONTINUE") {
        name = kind_ == Kind::Info0 ? "ok" : "continue";
    } else if (event == "EXIT") {
        name = "exit";
    } else if (event == "BACK") {
        name = "back";
    }
    auto* b = name ? findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    if (b == nullptr) {
        return false;
    }
    b->click();
    return true;
}

// Escape and the window's close button end up here. A help dialog closes normally; any other
// dialog stays open and reports an event instead, so it remains on the stack until popped.
void SetupDialog::reject() {
    if (kind_ == Kind::Help) {
        QDialog::reject();
        return;
    }
    // Closing a dialog leaves it as its Exit button would; a message has only OK.
    emit answered(QString::fromLatin1(kind_ == Kind::Info0 ? "CONTINUE" : "EXIT"));
}

// Does nothing for help number 0 or a number missing from the table; otherwise runs the help
// dialog modally above this one.
void SetupDialog::showHelp() {
    if (helpNumber_ == 0 || textOf(helpNumber_) == nullptr) {
        return;
    }
    SetupDialog help(helpNumber_, Kind::Help, this);
    help.exec();
}

// Deletes every dialog still on the stack.
DialogStack::~DialogStack() {
    pop(static_cast<int>(stack_.size()));
}

void DialogStack::setScripted(AnswerFile* answers, Transcript transcript) {
    answers_ = answers;
    transcript_ = std::move(transcript);
}

// Returns false without showing anything for an unknown procedure, an unknown number or the Help
// kind, which only showHelp opens.
bool DialogStack::show(int number, std::string_view procedure, int helpNumber) {
    const auto kind = kindOf(procedure);
    if (!kind || textOf(number) == nullptr || *kind == SetupDialog::Kind::Help) {
        return false;
    }
    SetupDialog* d = top();
    // When the same number is already on top, that dialog is reused with what the user typed. For
    // example, after the message 6400 is popped, showing 300 again finds 300 on top and keeps the
    // typed path. A new number disables every lower dialog so that only the new one takes input.
    if (d == nullptr || d->number() != number) {
        for (SetupDialog* lower : stack_) {
            lower->setEnabled(false);
        }
        d = new SetupDialog(number, *kind, frame_);
        stack_.push_back(d);
        if (d->edit() != nullptr) {
            // A new edit field starts from "EditTextIn". An "EditFocus" of "ALL" selects all of
            // it; any other value puts the cursor at the end. operator[] inserts an empty entry
            // for a name that is not set.
            d->edit()->setText(QString::fromStdString(symbols_["EditTextIn"]));
            if (symbols_["EditFocus"] == "ALL") {
                d->edit()->selectAll();
            } else {
                d->edit()->end(false);
            }
        }
    }
    // The help number is set on every call, so a reused dialog takes the value of the current
    // call.
    d->setHelp(helpNumber);
    d->setEnabled(true);
    d->show();
    d->raise();
    d->activateWindow();
    if (d->edit() != nullptr) {
        d->edit()->setFocus();
    }
    // A transcript line reads, for example, "dialog 300 edit=/home/u/ledgerly".
    if (transcript_) {
        std::string line = "dialog " + std::to_string(number);
        if (d->edit() != nullptr) {
            line += " edit=" + d->edit()->text().toStdString();
        }
        transcript_(line);
    }

    // A local event loop blocks here until answered. The connection is removed afterwards so that
    // a later answer from the reused dialog cannot reach a finished loop.
    QString event;
    QEventLoop loop;
    const auto conn = QObject::connect(d, &SetupDialog::answered, &loop, [&](const QString& e) {
        event = e;
        loop.quit();
    });
    if (answers_ != nullptr) {
        // The zero-delay timer fires only once the loop below is running, so the answered signal
        // raised by the press lands in a live loop. The timer's context is d, so it is dropped if
        // d goes first.
        QTimer::singleShot(0, d, [this, d, &event, &loop] {
            std::optional<DialogAnswer> a = answers_->next();
            if (!a) {
                transcript_("no answer left: EXIT");
                a = DialogAnswer{"EXIT", std::nullopt};
            }
            if (a->text && d->edit() != nullptr) {
                d->edit()->setText(QString::fromStdString(*a->text));
            }
            // An event with no button, such as REACTIVATE, is stored as it stands and ends the
            // loop directly.
            if (!d->press(a->event)) {
                event = QString::fromStdString(a->event);
                loop.quit();
            }
        });
    }
    loop.exec();
    QObject::disconnect(conn);
    symbols_["DLGEVENT"] = event.toStdString();
    // Only dialogs with an edit field write "EditTextOut", so after any other dialog it keeps the
    // last destination text.
    if (d->edit() != nullptr) {
        symbols_["EditTextOut"] = d->edit()->text().toStdString();
    }
    return true;
}

// Removes at most count dialogs and stops early when the stack is empty. The dialog left on top is
// re-enabled, because show disabled it when the removed ones were stacked above it.
void DialogStack::pop(int count) {
    for (; count > 0 && !stack_.empty(); --count) {
        SetupDialog* d = stack_.back();
        stack_.pop_back();
        delete d;
    }
    if (!stack_.empty()) {
        stack_.back()->setEnabled(true);
    }
}

}  // namespace ledgerly::setup
