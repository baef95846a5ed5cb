/*
 * Decides at start whether this program owns the session-bus name or passes its documents to the
 * program that does. After that it queues documents arriving over the bus until an opener is set
 * and no modal dialog is open. start exports the object before claiming the name; if the claim
 * fails it withdraws the object and calls Open on the owner. Open and setOpener feed pending_,
 * which deliver drains from the event loop, retrying while a modal dialog is up.
 */
#include "app/session_instance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFileInfo>
#include <QTimer>

namespace ledgerly {

namespace {

// A running program answers at once (Open only queues the paths); one that does not answer
// within this time is taken as gone, and the documents open in a program of their own.
constexpr int kHandOverTimeoutMs = 5000;
// How often queued documents look again for the end of a modal dialog.
constexpr int kModalRetryMs = 200;

}  // namespace

bool sessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

SessionInstance::SessionInstance(QObject* parent) : QObject(parent) {}

SessionInstance::~SessionInstance() {
    if (registered_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QString::fromLatin1(kPath));
        bus.unregisterService(QString::fromLatin1(kService));
    }
}

SessionInstance::Role SessionInstance::start(const QStringList& documents) {
    if (!sessionBusAvailable()) {
        return Role::Alone;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Role::Alone;
    }
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    // The object is exported before the name is claimed, so a call that arrives as soon as the
    // name is owned already finds it.
    if (!bus.registerObject(path, this, QDBusConnection::ExportAllSlots)) {
        return Role::Alone;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        bus.interface()->registerService(service, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply counts as not claimed, the same as a name another program already holds.
    if (claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered) {
        registered_ = true;
        return Role::First;
    }
    // The name belongs to another program, so the exported object is withdrawn and this program
    // answers nothing at the path.
    bus.unregisterObject(path);
    // With nothing to hand over there is no reason to call the owner; this program runs by itself.
    if (documents.isEmpty()) {
        return Role::Alone;
    }
    QDBusInterface running(service, path, service, bus);
    running.setTimeout(kHandOverTimeoutMs);
    const QDBusReply<void> reply = running.call(QStringLiteral("Open"), documents);
    // A failed or timed-out call means the owner did not take the documents, so this program opens
    // them itself.
    return reply.isValid() ? Role::HandedOver : Role::Alone;
}

void SessionInstance::setOpener(Opener open) {
    open_ = std::move(open);
    if (!pending_.isEmpty()) {
        QTimer::singleShot(0, this, &SessionInstance::deliver);
    }
}

void SessionInstance::Open(const QStringList& paths) {
    // Only a batch that arrives at an empty queue schedules a delivery; later batches join the
    // queue that the pending delivery will drain.
    const bool idle = pending_.isEmpty();
    pending_ += paths;
    if (idle && open_) {
        QTimer::singleShot(0, this, &SessionInstance::deliver);
    }
}

void SessionInstance::deliver() {
    if (pending_.isEmpty() || !open_) {
        return;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kModalRetryMs, this, &SessionInstance::deliver);
        return;
    }
    // The queue is emptied before the opener runs, so paths arriving through Open while the opener
    // runs start a fresh queue and schedule a new delivery.
    const QStringList paths = std::exchange(pending_, {});
    open_(paths);
}

}  // namespace ledgerly
