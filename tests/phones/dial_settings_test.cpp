// The dial settings string, the port mapping and the dial command, without a window or a port.
#include <gtest/gtest.h>

#include <fstream>

#include "phones/dial_settings.h"
#include "platform/profile_file.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using Parity = SerialLineSettings::Parity;
using Stop = SerialLineSettings::StopBits;

// The default string must parse to a default-constructed DialChoices and be written back
// unchanged.
TEST(DialSettings, DefaultsAreRtsCtsAt2400EightNoneOne) {
    const DialChoices c = parseDialSettings(kDefaultDialSettings);
    EXPECT_EQ(c, DialChoices{});
    EXPECT_EQ(dialSettingsString(c), kDefaultDialSettings);
    const SerialLineSettings line = lineSettingsFor(c);
    EXPECT_EQ(line.rate, 2400);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.parity, Parity::None);
    EXPECT_EQ(line.stopBits, Stop::One);
    EXPECT_FALSE(line.dtrDsr);
    EXPECT_TRUE(line.rtsCts);
    EXPECT_FALSE(line.xonXoff);
}

// Each of the 13 rate indexes is written at position 9 of the 13-character string, as one digit or
// letter, and must parse back to the same index and the matching entry of kBaudRates.
TEST(DialSettings, EveryRateIsStoredInOneCharacterAndComesBack) {
    for (int i = 0; i < kBaudRateCount; ++i) {
        DialChoices c;
        c.baudRate = i;
        const std::string s = dialSettingsString(c);
        ASSERT_EQ(s.size(), 13u);
        EXPECT_EQ(s[9], "0123456789ABC"[i]);
        EXPECT_EQ(parseDialSettings(s).baudRate, i);
        EXPECT_EQ(lineSettingsFor(parseDialSettings(s)).rate, kBaudRates[static_cast<size_t>(i)]);
    }
}

// Positions 8 to 12 here are the port ('3' is index 3, COM4), the rate ('9'), the data bits ('2'
// gives 7, while the default's '3' gives 8), the parity ('4' is Space) and the stop bits ('1' is
// 1.5).
TEST(DialSettings, EveryChoiceHasItsCharacter) {
    // DTR/DSR and XON/XOFF on, RTS/CTS off, TTY options flipped, COM4, 38.4k, 7 bits, space
    // parity, 1.5 stop bits.
    const DialChoices c = parseDialSettings("1011110039241");
    EXPECT_TRUE(c.dtrDsr && !c.rtsCts && c.xonXoff && c.autowrap && c.newLine && c.localEcho);
    EXPECT_FALSE(c.cnReceive || c.displayErrors);
    EXPECT_EQ(c.port, 3);
    const SerialLineSettings line = lineSettingsFor(c);
    EXPECT_EQ(line.rate, 38400);
    EXPECT_EQ(line.dataBits, 7);
    EXPECT_EQ(line.parity, Parity::Space);
    EXPECT_EQ(line.stopBits, Stop::OneAndHalf);
    EXPECT_TRUE(line.dtrDsr && !line.rtsCts && line.xonXoff);
    EXPECT_EQ(dialSettingsString(c), "1011110039241");
}

// Each position is checked on its own. A bad character brings back only that position's default,
// so in the second case only the last three characters revert to "300". A short string is filled
// in from the defaults, and anything past 13 characters is dropped.
TEST(DialSettings, UnknownCharactersReadAsTheDefaults) {
    struct Case {
        std::string in, out;
    } cases[] = {
        // A byte out of range in every position.
        {"x?2\xff\x01 Z9DEF78", "0101001104300"},
        {"0101001104555", "0101001104300"},  // parity 5 and stop bits 5 do not exist
        {"0101001154300", "0101001104300"},  // data bits index 5 does not exist
        {"01010011D4300", "0101001104300"},  // nor port 13
        {"010100110:300", "0101001104300"},  // nor a rate written ":"
        {"0101", "0101001104300"},           // short: completed from the defaults
        {"", "0101001104300"},
        {"1111111131302extra", "1111111131302"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialSettingsString(parseDialSettings(c.in)), c.out) << c.in;
    }
}

// Keys of the [ports] section are matched regardless of case and with spaces trimmed from keys and
// values. A port with no key, or with an empty value, falls back to /dev/ttyS followed by its
// zero-based index, and so does every port when the file is missing.
TEST(DialSettings, PortsMapToDevicesOfTheSettingsFile) {
    const std::string dir = test::freshDir("ports");
    std::ofstream(dir + "/ledgerly.ini") << "[Settings]\nWordWrap=1\n[ports]\ncom1=/dev/ttyUSB0\n"
                                            "COM3 = /dev/ttyACM0 \nCOM4=\n";
    const ProfileFile profile(QString::fromStdString(dir + "/ledgerly.ini"));
    EXPECT_EQ(portName(2), "COM3");
    EXPECT_EQ(portDevice(profile, 0), "/dev/ttyUSB0");
    EXPECT_EQ(portDevice(profile, 1), "/dev/ttyS1");
    EXPECT_EQ(portDevice(profile, 2), "/dev/ttyACM0");
    EXPECT_EQ(portDevice(profile, 3), "/dev/ttyS3");  // an empty key is no device
    const ProfileFile missing(QString::fromStdString(dir + "/none.ini"));
    EXPECT_EQ(portDevice(missing, 0), "/dev/ttyS0");
}

// The command is "ATDT", then the prefix, then the number with its spaces and punctuation left in,
// then a carriage return.
TEST(DialCommand, NumberAsShownAfterPrefixAndACarriageReturn) {
    EXPECT_EQ(dialCommand("9", "555-1234"), QByteArray("ATDT9555-1234\r"));
    EXPECT_EQ(dialCommand("", "(02) 555 12"), QByteArray("ATDT(02) 555 12\r"));
    EXPECT_EQ(dialingMessage("9", "555-1234"),
              "Dialing 9555-1234...\n\nWait for dial tones, \nlift the receiver,\n and then "
              "press Enter.");
}

// The limit is 44 bytes of prefix and number together: 25 + 19 is Ready and 25 + 20 is TooLong.
// The accented character counts as two bytes, so 42 + 2 passes and 43 + 2 fails. An empty number
// is NoNumber whether or not there is a prefix.
TEST(DialCommand, EmptyNumberAndMoreThan44CharactersAreNotDialled) {
    const QString prefix25(25, QLatin1Char('9'));
    struct Case {
        QString prefix, number;
        DialCheck check;
    } cases[] = {
        {"9", "", DialCheck::NoNumber},
        {"", "", DialCheck::NoNumber},
        {prefix25, QString(19, QLatin1Char('5')), DialCheck::Ready},  // 44
        {prefix25, QString(20, QLatin1Char('5')), DialCheck::TooLong},
        {QString(44, QLatin1Char('9')), "1", DialCheck::TooLong},
        // The modem receives bytes: a non-ASCII character takes more than one.
        {QString(42, QLatin1Char('9')), QStringLiteral("\u00e9"), DialCheck::Ready},
        {QString(43, QLatin1Char('9')), QStringLiteral("\u00e9"), DialCheck::TooLong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkDial(c.prefix, c.number), c.check)
            << c.prefix.size() << "+" << c.number.size();
    }
}

}  // namespace
}  // namespace ledgerly
