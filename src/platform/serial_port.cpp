#include "platform/serial_port.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <QSerialPort>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include "platform/serial_line.h"

namespace ledgerly {

namespace {

constexpr tcflag_t kJudgedCflags = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
constexpr tcflag_t kJudgedIflags = IXON | IXOFF;

// The error numbers of an ioctl the device does not have: no modem-control lines.
bool noModemLines(int error) {
    return error == ENOTTY || error == EINVAL || error == ENOTSUP;
}

// Slaves of the pseudo-terminal multiplexer have the majors 136 to 143.
bool isPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        return false;
    }
    const unsigned int m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

void setLineFlags(termios& t, const SerialLineSettings& s) {
    using Parity = SerialLineSettings::Parity;
    static constexpr tcflag_t kSizes[4] = {CS5, CS6, CS7, CS8};
    t.c_cflag &= ~kJudgedCflags;
    t.c_cflag |= kSizes[s.dataBits - 5];
    switch (s.parity) {
        case Parity::None:
            break;
        case Parity::Even:
            t.c_cflag |= PARENB;
            break;
        case Parity::Odd:
            t.c_cflag |= PARENB | PARODD;
            break;
        case Parity::Mark:  // the parity bit always 1
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case Parity::Space:  // always 0
            t.c_cflag |= PARENB | CMSPAR;
            break;
    }
    t.c_iflag &= ~tcflag_t(INPCK | IXON | IXOFF | IXANY);
    if (s.parity != Parity::None) {
        t.c_iflag |= INPCK;
    }
    if (s.stopBits != SerialLineSettings::StopBits::One) {
        t.c_cflag |= CSTOPB;
    }
    if (s.rtsCts) {
        t.c_cflag |= CRTSCTS;
    }
    if (s.xonXoff) {
        t.c_iflag |= IXON | IXOFF;
    }
    t.c_cc[VSTART] = 17;
    t.c_cc[VSTOP] = 19;
}

bool lineFlagsTaken(const termios& wanted, const termios& got, bool pseudoTerminal) {
    const tcflag_t cflags = pseudoTerminal ? kJudgedCflags & ~(CSIZE | PARENB) : kJudgedCflags;
    return (wanted.c_cflag & cflags) == (got.c_cflag & cflags) &&
           (wanted.c_iflag & kJudgedIflags) == (got.c_iflag & kJudgedIflags) &&
           wanted.c_cc[VSTART] == got.c_cc[VSTART] && wanted.c_cc[VSTOP] == got.c_cc[VSTOP];
}

struct SerialPort::Impl {
    QSerialPort port;
};

SerialPort::SerialPort() : impl_(std::make_unique<Impl>()) {}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::isOpen() const {
    return impl_->port.isOpen();
}

bool SerialPort::fail(const QString& why) {
    error_ = why;
    return false;
}

bool SerialPort::open(const QString& device, const SerialLineSettings& settings) {
    close();
    error_.clear();
    modemLines_ = true;
    QSerialPort& port = impl_->port;
    // A path stays a path; Qt opens it without blocking and takes the device's lock, so a second
    // open of the same device fails while this one lasts.
    if (settings.dataBits < 5 || settings.dataBits > 8) {
        return fail(QStringLiteral("%1 data bits").arg(settings.dataBits));
    }
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) {
        return fail(QStringLiteral("%1: %2").arg(device, port.errorString()));
    }
    if (!port.setBaudRate(settings.rate)) {
        const QString why = port.errorString();
        close();
        return fail(QStringLiteral("%1: rate %2: %3").arg(device).arg(settings.rate).arg(why));
    }
    const int fd = port.handle();
    termios wanted{};
    termios got{};
    if (::tcgetattr(fd, &wanted) != 0) {
        const QString why = systemError();
        close();
        return fail(why);
    }
    setLineFlags(wanted, settings);
    // tcsetattr succeeds when the device took any part; what it reports back tells the rest.
    if (::tcsetattr(fd, TCSANOW, &wanted) != 0 || ::tcgetattr(fd, &got) != 0) {
        const QString why = systemError();
        close();
        return fail(why);
    }
    if (!lineFlagsTaken(wanted, got, isPseudoTerminal(fd))) {
        close();
        return fail(QStringLiteral("%1: line settings refused").arg(device));
    }
    return true;
}

bool SerialPort::setDtr(bool raised) {
    if (!isOpen()) {
        return fail(QStringLiteral("not open"));
    }
    int bits = TIOCM_DTR;
    if (::ioctl(impl_->port.handle(), raised ? TIOCMBIS : TIOCMBIC, &bits) == 0) {
        return true;
    }
    const int error = errno;
    if (noModemLines(error)) {
        modemLines_ = false;
        return true;
    }
    return fail(QString::fromLocal8Bit(std::strerror(error)));
}

bool SerialPort::write(const QByteArray& bytes, int timeoutMs) {
    QSerialPort& port = impl_->port;
    if (!isOpen()) {
        return fail(QStringLiteral("not open"));
    }
    if (port.write(bytes) != bytes.size()) {
        return fail(port.errorString());
    }
    while (port.bytesToWrite() > 0) {
        if (!port.waitForBytesWritten(timeoutMs)) {
            return fail(port.errorString());
        }
    }
    return true;
}

void SerialPort::close() {
    if (!impl_ || !impl_->port.isOpen()) {
        return;
    }
    QSerialPort& port = impl_->port;
    const int fd = port.handle();
    // A serial port's close waits until everything queued has left, up to half a minute when
    // flow control holds it back. Give the line two seconds, then drop the rest. (On a
    // pseudo-terminal the queue is what the other side has not read yet, and close never waits.)
    if (!isPseudoTerminal(fd)) {
        for (int i = 0; i < 200; ++i) {
            int queued = 0;
            if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port.clear(QSerialPort::Output);
    }
    port.close();
}

}  // namespace ledgerly
