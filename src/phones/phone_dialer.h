#pragma once
// One dial through a modem: open the port with the dial settings, raise DTR, send the dial
// command, let the user pick up the receiver, then drop DTR and close. No widgets: the caller
// shows the message and turns the outcome into what the user sees.
#include <QString>
#include <functional>

#include "phones/dial_settings.h"

namespace ledgerly {

class SerialPort;

enum class DialOutcome {
    NoNumber,    // nothing to dial; nothing was opened
    TooLong,     // prefix and number do not fit the dial command; nothing was opened
    PortFailed,  // the port could not be opened, set up or written; it is closed again
    Dialed,
};

// Dials prefix + number on device. waitForUser gets the dialing message and returns when the
// user has closed it; the port stays open until then.
DialOutcome dialNumber(SerialPort& port, const QString& device, const DialChoices& choices,
                       const QString& prefix, const QString& number,
                       const std::function<void(const QString&)>& waitForUser);

}  // namespace ledgerly
