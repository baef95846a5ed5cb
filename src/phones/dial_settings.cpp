/*
 * Converts the 13-character dial settings string to and from DialChoices, then turns the choices
 * into line settings, port names and devices, and the modem dial command. indexOf and indexChar
 * share one digit-and-letter alphabet, so parseDialSettings and dialSettingsString undo each
 * other.
 */
#include "phones/dial_settings.h"

#include "platform/profile_file.h"
#include "platform/settings_access.h"

namespace ledgerly {

namespace {

constexpr std::size_t kSettingsLength = 13;

// The index a character holds, or -1 when it is none below limit.
int indexOf(char c, int limit) {
    int index = -1;
    if (c >= '0' && c <= '9') {
        index = c - '0';
    } else if (c >= 'A' && c <= 'Z') {
        index = 10 + (c - 'A');
    }
    return index < limit ? index : -1;
}

char indexChar(int index) {
    // Inverse of indexOf: 4 gives '4' and 10 gives 'A'.
    return static_cast<char>(index < 10 ? '0' + index : 'A' + (index - 10));
}

}  // namespace

DialChoices parseDialSettings(std::string_view settings) {
    // d holds the struct defaults, the fallback for an out-of-range character. Positions past the
    // end of settings are read from kDefaultDialSettings instead, so "11" turns DTR/DSR and
    // RTS/CTS on and takes the rest from the default string.
    const DialChoices d;
    DialChoices c;
    auto at = [&](std::size_t i) {
        return i < settings.size() ? settings[i] : kDefaultDialSettings[i];
    };
    auto flag = [&](std::size_t i, bool def) {
        const char ch = at(i);
        return ch == '1' ? true : ch == '0' ? false : def;
    };
    auto index = [&](std::size_t i, int limit, int def) {
        const int value = indexOf(at(i), limit);
        return value < 0 ? def : value;
    };
    c.dtrDsr = flag(0, d.dtrDsr);
    c.rtsCts = flag(1, d.rtsCts);
    c.xonXoff = flag(2, d.xonXoff);
    c.autowrap = flag(3, d.autowrap);
    c.newLine = flag(4, d.newLine);
    c.localEcho = flag(5, d.localEcho);
    c.cnReceive = flag(6, d.cnReceive);
    c.displayErrors = flag(7, d.displayErrors);
    // Each limit equals the length of the matching dialog list. In "0101001109Z00", baud '9'
    // (38400) is kept, but 'Z' is 35, over 4, so data bits fall back to 3.
    c.port = index(8, kPortCount, d.port);
    c.baudRate = index(9, kBaudRateCount, d.baudRate);
    c.dataBits = index(10, 4, d.dataBits);
    c.parity = index(11, 5, d.parity);
    c.stopBits = index(12, 3, d.stopBits);
    return c;
}

std::string dialSettingsString(const DialChoices& c) {
    std::string s(kSettingsLength, '0');
    const bool flags[] = {c.dtrDsr,  c.rtsCts,    c.xonXoff,   c.autowrap,
                          c.newLine, c.localEcho, c.cnReceive, c.displayErrors};
    for (std::size_t i = 0; i < 8; ++i) {
        s[i] = flags[i] ? '1' : '0';
    }
    s[8] = indexChar(c.port);
    s[9] = indexChar(c.baudRate);
    s[10] = indexChar(c.dataBits);
    s[11] = indexChar(c.parity);
    s[12] = indexChar(c.stopBits);
    return s;
}

SerialLineSettings lineSettingsFor(const DialChoices& c) {
    SerialLineSettings line;
    // The array index is unchecked, so baudRate must be 0 to 12. Data-bit index 3 becomes 8 bits.
    line.rate = kBaudRates[static_cast<std::size_t>(c.baudRate)];
    line.dataBits = 5 + c.dataBits;
    line.parity = static_cast<SerialLineSettings::Parity>(c.parity);
    line.stopBits = static_cast<SerialLineSettings::StopBits>(c.stopBits);
    line.dtrDsr = c.dtrDsr;
    line.rtsCts = c.rtsCts;
    line.xonXoff = c.xonXoff;
    return line;
}

QString portName(int port) {
    return QStringLiteral("COM%1").arg(port + 1);
}

QString portDevice(const ProfileFile& profile, int port) {
    const QString device = settings::readPortDevice(profile, portName(port)).trimmed();
    // A device set in the profile wins after trimming. When it is blank, port 2 (named COM3) falls
    // back to /dev/ttyS2.
    return device.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port) : device;
}

DialCheck checkDial(const QString& prefix, const QString& number) {
    if (number.isEmpty()) {
        return DialCheck::NoNumber;
    }
    // Counts UTF-8 bytes, as dialCommand sends them. Prefix "9," with a 42-byte number makes 44
    // and is Ready; one byte more is TooLong.
    const auto bytes = static_cast<std::size_t>(prefix.toUtf8().size() + number.toUtf8().size());
    return bytes > kDialTextLimit ? DialCheck::TooLong : DialCheck::Ready;
}

QByteArray dialCommand(const QString& prefix, const QString& number) {
    return "ATDT" + prefix.toUtf8() + number.toUtf8() + '\r';
}

QString dialingMessage(const QString& prefix, const QString& number) {
    return QStringLiteral("Dialing ") + prefix + number +
           QStringLiteral(
               "...\n\nWait for dial tones, \nlift the receiver,\n and then press Enter.");
}

}  // namespace ledgerly
