/*
 * Implements the message-box service over QMessageBox, with three file-level globals shared by
 * every call: the installed answerer, the default caption and a count of real boxes open. show
 * builds a Request first, so an installed answerer sees the same text, resolved caption, buttons
 * and icon a real box would. Only without an answerer does it map the enums to Qt's and run the
 * box modally. ScopedMessageAnswer swaps its own answerer in on construction and puts the previous
 * one back on destruction, so scopes nest as long as they end in reverse order.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace ledgerly {

namespace {
MessageBox::Answerer g_answerer;
QString g_caption = QStringLiteral("Ledgerly");
// A counter rather than a flag, so a box opened from inside another box's event loop keeps isOpen
// true until the outer one closes too.
int g_open = 0;

QMessageBox::StandardButtons standardButtons(MessageBox::Buttons b) {
    switch (b) {
        case MessageBox::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageBox::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageBox::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageBox::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageBox::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MessageBox::Icon i) {
    switch (i) {
        case MessageBox::Information:
            return QMessageBox::Information;
        case MessageBox::Warning:
            return QMessageBox::Warning;
        case MessageBox::Critical:
            return QMessageBox::Critical;
        case MessageBox::Question:
            return QMessageBox::Question;
        case MessageBox::NoIcon:
            break;
    }
    return QMessageBox::NoIcon;
}

// Cancel and any value not matched fall to the default branch, so a YesNo box closed without a
// choice reads as No.
int reply(int qtButton, MessageBox::Buttons b) {
    switch (qtButton) {
        case QMessageBox::Ok:
            return MessageBox::IdOk;
        case QMessageBox::Yes:
            return MessageBox::IdYes;
        case QMessageBox::No:
            return MessageBox::IdNo;
        case QMessageBox::Retry:
            return MessageBox::IdRetry;
        default:
            // Escape or the close box: Cancel where there is one, else the only button.
            return b == MessageBox::Ok      ? MessageBox::IdOk
                   : b == MessageBox::YesNo ? MessageBox::IdNo
                                            : MessageBox::IdCancel;
    }
}
}  // namespace

int MessageBox::show(const QString& text, Buttons buttons, Icon icon, const QString& caption,
                     QWidget* parent) {
    Request req{text, caption.isEmpty() ? g_caption : caption, buttons, icon};
    if (g_answerer) {
        return g_answerer(req);
    }
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    QMessageBox box(qtIcon(icon), req.caption, text, standardButtons(buttons), parent);
    // Counted only around a real box; with an answerer show returns earlier, so isOpen stays false
    // in tests.
    ++g_open;
    int r = reply(box.exec(), buttons);
    --g_open;
    return r;
}

MessageBox::Answerer MessageBox::setAnswerer(Answerer answerer) {
    Answerer previous = std::move(g_answerer);
    g_answerer = std::move(answerer);
    return previous;
}

bool MessageBox::isOpen() {
    return g_open > 0;
}

void MessageBox::setDefaultCaption(const QString& caption) {
    g_caption = caption;
}

ScopedMessageAnswer::ScopedMessageAnswer(int reply) : reply_(reply) {
    previous_ = MessageBox::setAnswerer([this](const MessageBox::Request& r) {
        asked_.push_back(r);
        return reply_;
    });
}

ScopedMessageAnswer::~ScopedMessageAnswer() {
    MessageBox::setAnswerer(std::move(previous_));
}

}  // namespace ledgerly
