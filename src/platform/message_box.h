#pragma once
// The message-box service: every message box of the program goes through MessageBox::show.
// Tests install an answerer that decides the reply without showing a window and can record the
// question; without one a modal QMessageBox is shown on the active window.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ledgerly {

class MessageBox {
public:
    enum Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    // Replies, the numbers of the original platform.
    enum Reply { IdOk = 1, IdCancel = 2, IdRetry = 4, IdYes = 6, IdNo = 7 };

    struct Request {
        QString text;
        QString caption;
        Buttons buttons = Ok;
        Icon icon = NoIcon;
    };
    using Answerer = std::function<int(const Request&)>;

    // Shows the box modally and returns the reply. An empty caption means the program's name.
    static int show(const QString& text, Buttons buttons = Ok, Icon icon = NoIcon,
                    const QString& caption = {}, QWidget* parent = nullptr);

    // Installs a test answerer (an empty function restores real boxes); returns the previous one.
    static Answerer setAnswerer(Answerer answerer);
    // True while a real message box is open.
    static bool isOpen();
    // The default caption ("Ledgerly" unless changed at start-up).
    static void setDefaultCaption(const QString& caption);
};

// Answers every message box with one reply and keeps the requests, for the life of the object.
class ScopedMessageAnswer {
public:
    explicit ScopedMessageAnswer(int reply);
    ~ScopedMessageAnswer();
    ScopedMessageAnswer(const ScopedMessageAnswer&) = delete;
    ScopedMessageAnswer& operator=(const ScopedMessageAnswer&) = delete;

    void setReply(int reply) { reply_ = reply; }
    const std::vector<MessageBox::Request>& asked() const { return asked_; }

private:
    int reply_;
    std::vector<MessageBox::Request> asked_;
    MessageBox::Answerer previous_;
};

}  // namespace ledgerly
