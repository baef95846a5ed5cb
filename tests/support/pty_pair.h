#pragma once
// A pseudo-terminal pair standing in for a modem: the program opens `path` (the slave side) as
// its serial port; the test reads what was sent, and the line settings, from the master side.
#include <termios.h>
#include <string>

namespace ledgerly::test {

class PtyPair {
public:
    PtyPair();  // ADD_FAILURE when no pseudo-terminal can be had
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& path() const { return path_; }

    // Everything sent so far, waiting up to waitMs for the first bytes.
    std::string received(int waitMs = 1000);

    // The line settings as the port set them, and the rate in bits per second (custom rates too).
    termios settings() const;
    unsigned rate() const;

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the pair lives while the program closes and reopens it
    std::string path_;
};

}  // namespace ledgerly::test
