#pragma once
// The dial settings of a telephone directory and the dial command built from them. No widgets.
//
// The settings are one string of 13 characters kept in the document, one character a setting:
//   0 DTR/DSR, 1 RTS/CTS, 2 XON/XOFF, 3 Autowrap, 4 New Line, 5 Local Echo, 6 CN_RECEIVE,
//   7 Display Errors ("1" on, "0" off); 8 port, index into COM1 to COM4; 9 baud rate, index into
//   kBaudRates; 10 data bits, index into 5 to 8; 11 parity, index into None, Even, Odd, Mark,
//   Space; 12 stop bits, index into 1, 1.5, 2.
// Indices are decimal digits, except the baud rates 10 to 12 (56k, 128k, 256k), which one digit
// cannot hold: they are written "A", "B" and "C". Reading is tolerant: a character outside a
// setting's range reads as that setting's default, a short string is completed from the
// defaults.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace ledgerly {

class ProfileFile;

constexpr const char* kDefaultDialSettings = "0101001104300";

constexpr int kPortCount = 4;
constexpr int kBaudRateCount = 13;
constexpr std::array<const char*, kBaudRateCount> kBaudRateTexts = {
    "110",   "300",   "600",   "1200", "2400", "4800", "9600",
    "14.4k", "19.2k", "38.4k", "56k",  "128k", "256k"};
constexpr std::array<std::int32_t, kBaudRateCount> kBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};

// Prefix and number together: the modem's command buffer holds "ATDT", these and a CR.
constexpr std::size_t kDialTextLimit = 44;

struct DialChoices {
    bool dtrDsr = false;
    bool rtsCts = true;
    bool xonXoff = false;
    bool autowrap = true;
    bool newLine = false;
    bool localEcho = false;
    bool cnReceive = true;
    bool displayErrors = true;
    int port = 0;      // 0 to 3: COM1 to COM4
    int baudRate = 4;  // index into kBaudRates
    int dataBits = 3;  // 0 to 3: 5 to 8 bits
    int parity = 0;    // 0 to 4: None, Even, Odd, Mark, Space
    int stopBits = 0;  // 0 to 2: 1, 1.5, 2

    bool operator==(const DialChoices&) const = default;
};

DialChoices parseDialSettings(std::string_view settings);
std::string dialSettingsString(const DialChoices& choices);

// The line settings of a dial (DTR/DSR, RTS/CTS, XON/XOFF, rate, bits, parity, stop bits).
SerialLineSettings lineSettingsFor(const DialChoices& choices);

// "COM1" to "COM4" for port 0 to 3.
QString portName(int port);
// The device of port 0 to 3: the settings file's section "Ports", keys "COM1" to "COM4", with
// /dev/ttyS0 to /dev/ttyS3 when a key is missing or empty.
QString portDevice(const ProfileFile& profile, int port);

enum class DialCheck { Ready, NoNumber, TooLong };

// Whether number can be dialled with prefix: nothing to do for an empty number; refused when
// prefix and number together take more than kDialTextLimit bytes.
DialCheck checkDial(const QString& prefix, const QString& number);

// "ATDT" + prefix + number + CR, as the UTF-8 bytes of the texts, nothing filtered out.
QByteArray dialCommand(const QString& prefix, const QString& number);

// The message shown while the modem dials.
QString dialingMessage(const QString& prefix, const QString& number);

}  // namespace ledgerly
