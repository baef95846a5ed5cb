/*
 * Runs the handler from a coarse repeating timer and, through an application-wide event filter,
 * once more right after key, mouse-button or wheel input. Every pass first asks mayRunNow, so
 * nothing runs while a modal window, a popup or a message box is open. start installs the filter
 * and starts the timer, and stop, also called by the destructor, undoes both. count_ counts the
 * passes since the last input; input resets it, so the first pass after input gets 0.
 */
#include "platform/idle_driver.h"

#include <QApplication>
#include <QEvent>

#include "platform/message_box.h"

namespace ledgerly {

IdleDriver::IdleDriver(Handler handler, int intervalMs, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { runOnce(); });
}

IdleDriver::~IdleDriver() {
    stop();
}

void IdleDriver::start() {
    if (!timer_.isActive()) {
        qApp->installEventFilter(this);
        timer_.start();
    }
}

void IdleDriver::stop() {
    timer_.stop();
    // The destructor may run after the application object is gone, and then there is no filter to
    // remove.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

bool IdleDriver::mayRunNow() {
    return QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr && !MessageBox::isOpen();
}

bool IdleDriver::runOnce() {
    if (!mayRunNow() || !handler_) {
        return false;
    }
    handler_(count_++);
    return true;
}

bool IdleDriver::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            // Only one zero-delay pass is queued at a time, however many input events arrive
            // before it runs.
            count_ = 0;
            if (!soonPending_) {
                // After input, as soon as the events it causes are handled.
                soonPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    soonPending_ = false;
                    runOnce();
                });
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ledgerly
