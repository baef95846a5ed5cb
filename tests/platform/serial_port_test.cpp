// The serial port on a pseudo-terminal standing in for the modem: the settings are read back on
// the other side, and what was written arrives there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/serial_line.h"
#include "platform/serial_port.h"
#include "pty_pair.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using Parity = SerialLineSettings::Parity;
using Stop = SerialLineSettings::StopBits;

// One line setting with the termios bits it must produce: size is the expected CSIZE value, parity
// the expected mix of the three parity bits (zero for none), twoStops whether CSTOPB is set.
struct LineCase {
    SerialLineSettings line;
    tcflag_t size;
    tcflag_t parity;  // PARENB, PARODD and CMSPAR
    bool twoStops;
};

// The rows cover sizes 5 to 8 and all five parity kinds: Mark sets all three parity bits, Space
// only PARENB and CMSPAR. One and a half stop bits expects CSTOPB, just as two does.
const LineCase kLineCases[] = {
    {{110, 5, Parity::Even, Stop::One, false, false, false}, CS5, PARENB, false},
    {{2400, 8, Parity::None, Stop::One, false, true, false}, CS8, 0, false},
    // Rates without a standard constant are set as custom rates.
    {{14400, 7, Parity::Odd, Stop::Two, false, false, true}, CS7, PARENB | PARODD, true},
    {{56000, 6, Parity::Space, Stop::One, true, false, false}, CS6, PARENB | CMSPAR, false},
    {{256000, 8, Parity::Mark, Stop::OneAndHalf, false, true, true},
     CS8,
     PARENB | PARODD | CMSPAR,
     true},
};

TEST(SerialLineTest, FlagsOfEverySetting) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.line.rate);
        termios t{};
        // The starting flags include bits that some rows must clear (CS8, CSTOPB, CRTSCTS, IXON,
        // IXANY), so each check shows that setLineFlags clears as well as sets.
        t.c_cflag = CS8 | CSTOPB | CRTSCTS | CLOCAL | CREAD;
        t.c_iflag = IXON | IXANY;
        setLineFlags(t, c.line);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
        // Input parity checking follows the parity enable: it is on for each row with parity bits
        // and off for the None row.
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity != 0);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.line.rtsCts);
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, c.line.xonXoff);
        // IXANY is cleared in every row, while CLOCAL and CREAD from the starting flags survive.
        EXPECT_EQ(t.c_iflag & IXANY, 0u);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(t.c_cc[VSTART], 17);
        EXPECT_EQ(t.c_cc[VSTOP], 19);
    }
}

// The third argument lets lineFlagsTaken accept a pseudo-terminal's rewrite of size and parity
// enable. A stop-bit or flow-control difference is refused either way.
TEST(SerialLineTest, ARefusedFlagIsSeenExceptWhereAPseudoTerminalRewritesIt) {
    termios wanted{};
    setLineFlags(wanted, kLineCases[0].line);  // 5 bits, even parity
    termios got = wanted;
    EXPECT_TRUE(lineFlagsTaken(wanted, got, false));
    // Mimic that rewrite: 5 bits with even parity read back as 8 bits without parity.
    got.c_cflag = (got.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
    EXPECT_FALSE(lineFlagsTaken(wanted, got, false));
    EXPECT_TRUE(lineFlagsTaken(wanted, got, true));
    got.c_cflag ^= CSTOPB;
    EXPECT_FALSE(lineFlagsTaken(wanted, got, true));
    got = wanted;
    got.c_iflag &= ~tcflag_t(IXOFF);
    got.c_cflag |= CRTSCTS;
    EXPECT_FALSE(lineFlagsTaken(wanted, got, true));
}

TEST(SerialPortTest, EverySettingReachesTheLine) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.line.rate);
        // A new pair for each row, so settings from one row cannot carry into the next.
        test::PtyPair modem;
        SerialPort port;
        ASSERT_TRUE(port.open(QString::fromStdString(modem.path()), c.line))
            << port.lastError().toStdString();
        // What a pseudo-terminal keeps: it always reports 8 bits and no parity enable.
        const termios t = modem.settings();
        // Custom rates such as 14400 and 256000 must read back exactly.
        EXPECT_EQ(modem.rate(), static_cast<unsigned>(c.line.rate));
        EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parity & (PARODD | CMSPAR));
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.line.rtsCts);
        // Software flow control sets both directions, so IXON and IXOFF both follow xonXoff.
        EXPECT_EQ((t.c_iflag & IXON) != 0, c.line.xonXoff);
        EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.line.xonXoff);
        EXPECT_EQ(t.c_cc[VSTART], 17);
        EXPECT_EQ(t.c_cc[VSTOP], 19);
    }
}

TEST(SerialPortTest, WritesAndAcceptsADeviceWithoutModemLines) {
    test::PtyPair modem;
    SerialPort port;
    ASSERT_TRUE(port.open(QString::fromStdString(modem.path()), SerialLineSettings{}));
    // A pseudo-terminal has no DTR line: refused by the device, harmless for the dial.
    EXPECT_TRUE(port.setDtr(true));
    // setDtr reported success, yet the port has no modem lines, so the missing line shows only
    // through hasModemLines.
    EXPECT_FALSE(port.hasModemLines());
    EXPECT_TRUE(port.write("ATDT123\r"));
    EXPECT_EQ(modem.received(), "ATDT123\r");
    EXPECT_TRUE(port.setDtr(false));
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPortTest, HoldsTheDeviceForItselfUntilClosed) {
    test::PtyPair modem;
    const QString device = QString::fromStdString(modem.path());
    SerialPort first;
    SerialPort second;
    ASSERT_TRUE(first.open(device, SerialLineSettings{}));
    // The first port holds the device, so a second open of the same path fails and leaves the
    // second port closed.
    EXPECT_FALSE(second.open(device, SerialLineSettings{}));
    EXPECT_FALSE(second.isOpen());
    first.close();
    EXPECT_TRUE(second.open(device, SerialLineSettings{}));
}

TEST(SerialPortTest, OpenFailsAndLeavesNothingOpen) {
    const std::string dir = test::freshDir("serial");
    const std::string plain = dir + "/plain";
    std::ofstream(plain) << "not a terminal";
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody at the other end: must not block
    SerialLineSettings badBits;
    // Outside the sizes 5 to 8 that the table covers, so the open fails even on a working
    // pseudo-terminal.
    badBits.dataBits = 9;
    test::PtyPair modem;
    const std::pair<std::string, SerialLineSettings> cases[] = {
        {dir + "/ttyMissing", SerialLineSettings{}},
        {plain, SerialLineSettings{}},
        {fifo, SerialLineSettings{}},
        {"/dev/null", SerialLineSettings{}},
        {modem.path(), badBits},
    };
    // Every case must fail the same way: no open port, a non-empty error text and a refused write.
    for (const auto& [device, line] : cases) {
        SCOPED_TRACE(device);
        SerialPort port;
        EXPECT_FALSE(port.open(QString::fromStdString(device), line));
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.lastError().isEmpty());
        EXPECT_FALSE(port.write("ATDT1\r"));
    }
    // The refused open released the device.
    SerialPort port;
    // Since an open port holds its device, this open succeeds only if the refused badBits attempt
    // let it go.
    EXPECT_TRUE(port.open(QString::fromStdString(modem.path()), SerialLineSettings{}));
}

}  // namespace
}  // namespace ledgerly
