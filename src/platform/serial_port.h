#pragma once
// SerialPort: one serial line to a modem, opened for one short exchange.
//
//   SerialPort port;
//   if (port.open("/dev/ttyS0", settings)) {   // never blocks; exclusive until close()
//       port.setDtr(true);
//       port.write("ATDT555\r");
//       port.setDtr(false);
//       port.close();
//   }
//
// Every line setting is applied or the open fails (and leaves nothing open). Linux has no
// DTR/DSR flow control: the setting is accepted and only DTR is raised by the caller. A device
// without modem-control lines (a pseudo-terminal, some USB adapters) refuses to change DTR;
// setDtr reports that as done, since the exchange works without it. Built on Qt Serial Port for
// opening, locking and the rate; bits, parity, stop bits and flow control are set on the terminal
// directly (serial_line.h) and read back, since Qt offers RTS/CTS or XON/XOFF but not both.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace ledgerly {

struct SerialLineSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    // OneAndHalf is set as two stop bits: the terminal interface has one "more than one" bit,
    // which the usual UARTs send as 1.5 stop bits on 5-bit words.
    enum class StopBits { One, OneAndHalf, Two };

    std::int32_t rate = 2400;  // bits per second; rates without a standard constant are custom
    int dataBits = 8;          // 5 to 8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    bool dtrDsr = false;
    bool rtsCts = true;
    bool xonXoff = false;
};

class SerialPort {
public:
    SerialPort();
    ~SerialPort();  // closes the port
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens device (a path such as /dev/ttyS0) and applies settings. False when the device is
    // missing, busy, not a terminal or refuses a setting; the port is then closed.
    bool open(const QString& device, const SerialLineSettings& settings);
    bool isOpen() const;

    // Raises or drops DTR. True when done, and when the device has no modem-control lines
    // (hasModemLines() is then false); false on any other failure.
    bool setDtr(bool raised);
    bool hasModemLines() const { return modemLines_; }

    // Writes all of bytes, waiting at most timeoutMs for the line to take them (flow control can
    // hold them back); false when they were not all sent. close() discards what is still queued.
    bool write(const QByteArray& bytes, int timeoutMs = 3000);

    void close();

    // Why the last open, setDtr or write failed, for logs and tests.
    const QString& lastError() const { return error_; }

private:
    bool fail(const QString& why);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool modemLines_ = true;
    QString error_;
};

}  // namespace ledgerly
