#pragma once
// The terminal flags of a serial line's settings (the rate is set apart, through Qt Serial Port,
// which knows the custom-rate calls). Plain functions over termios, tested without a device.
#include <termios.h>

#include "platform/serial_port.h"

namespace ledgerly {

// Sets data bits, parity (with parity checking of input), stop bits and flow control in t and
// the XON and XOFF characters 17 and 19; other flags stay as they were. DTR/DSR flow control has
// no flag on Linux and changes nothing.
void setLineFlags(termios& t, const SerialLineSettings& settings);

// Whether the device took the flags set in wanted, judged from what it reports back (got). A
// pseudo-terminal carries no bits on a wire and always reports 8 data bits without parity; for
// it those two are not judged.
bool lineFlagsTaken(const termios& wanted, const termios& got, bool pseudoTerminal);

}  // namespace ledgerly
