/*
 * Checks prefix and number before the port is touched, then opens it with the line settings for
 * the chosen options, raises DTR and writes the dial command. If raising DTR or writing fails
 * after the open, DTR is dropped and the port closed before PortFailed is returned.
 */
#include "phones/phone_dialer.h"

#include "platform/serial_port.h"

namespace ledgerly {

DialOutcome dialNumber(SerialPort& port, const QString& device, const DialChoices& choices,
                       const QString& prefix, const QString& number,
                       const std::function<void(const QString&)>& waitForUser) {
    switch (checkDial(prefix, number)) {
        case DialCheck::NoNumber:
            return DialOutcome::NoNumber;
        case DialCheck::TooLong:
            return DialOutcome::TooLong;
        case DialCheck::Ready:
            break;
    }
    if (!port.open(device, lineSettingsFor(choices))) {
        return DialOutcome::PortFailed;
    }
    // A modem that never saw the command must not leave the user waiting for a dial tone.
    if (!port.setDtr(true) || !port.write(dialCommand(prefix, number))) {
        port.setDtr(false);
        port.close();
        return DialOutcome::PortFailed;
    }
    // The dial waits here until the user closes the message. DTR stays raised and the port open
    // until this call returns.
    waitForUser(dialingMessage(prefix, number));
    port.setDtr(false);
    port.close();
    return DialOutcome::Dialed;
}

}  // namespace ledgerly
