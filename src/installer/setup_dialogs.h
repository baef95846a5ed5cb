#pragma once
// The toolkit's numbered dialogs. A dialog shown stays on the frame until it is removed; showing
// the number that is already on top brings that dialog back as the user left it. After each
// dialog "DLGEVENT" holds how it was left ("CONTINUE", "EXIT", "BACK" or "REACTIVATE") and the
// destination dialog leaves its text in "EditTextOut".
//
// In the scripted mode every dialog shown takes the next answer of an answer file instead of the
// user's: the answer's text is typed into the edit field, then the button for its event is
// pressed (an event with no button, such as REACTIVATE, is set directly). Each dialog shown and
// each message box goes to the transcript as one line.
#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace ledgerly::setup {

using SymbolTable = std::map<std::string, std::string>;
using Transcript = std::function<void(const std::string&)>;

struct DialogAnswer {
    std::string event;
    std::optional<std::string> text;  // nothing: the edit field keeps what it shows
};

// One answer a line: the event, optionally a tab and the edit text (which may be empty or hold
// blanks). Empty lines and lines starting with "#" are skipped.
class AnswerFile {
public:
    bool read(const std::string& path, std::string* error);
    std::optional<DialogAnswer> next();

private:
    std::vector<DialogAnswer> answers_;
    std::size_t next_ = 0;
};

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Info, Quit, Edit, Info0, Help };
    SetupDialog(int number, Kind kind, QWidget* parent);

    int number() const { return number_; }
    Kind kind() const { return kind_; }
    QLineEdit* edit() const { return edit_; }
    // Presses the button standing for `event`; false when the dialog has none.
    bool press(const std::string& event);
    void setHelp(int helpNumber) { helpNumber_ = helpNumber; }

signals:
    void answered(const QString& event);

protected:
    void reject() override;

private:
    void showHelp();

    int number_;
    Kind kind_;
    int helpNumber_ = 0;
    QLineEdit* edit_ = nullptr;
};

class DialogStack {
public:
    DialogStack(QWidget* frame, SymbolTable& symbols) : frame_(frame), symbols_(symbols) {}
    ~DialogStack();
    DialogStack(const DialogStack&) = delete;
    DialogStack& operator=(const DialogStack&) = delete;

    void setScripted(AnswerFile* answers, Transcript transcript);

    // Shows dialog `number` with the behaviour its procedure names and waits for it to be left;
    // false for an unknown number or procedure (nothing is shown).
    bool show(int number, std::string_view procedure, int helpNumber);
    // Removes the `count` dialogs on top.
    void pop(int count);
    // The dialog on top, if any (the frame asks it to exit when the user closes the frame).
    SetupDialog* top() const { return stack_.empty() ? nullptr : stack_.back(); }

private:
    QWidget* frame_;
    SymbolTable& symbols_;
    AnswerFile* answers_ = nullptr;
    Transcript transcript_;
    std::vector<SetupDialog*> stack_;
};

}  // namespace ledgerly::setup
