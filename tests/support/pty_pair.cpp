#include "pty_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace ledgerly::test {

unsigned ptyRate(int fd);  // pty_rate.cpp: the kernel's termios2, which <termios.h> cannot see

PtyPair::PtyPair() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    if (master_ >= 0) {
        ::close(master_);
    }
    if (slave_ >= 0) {
        ::close(slave_);
    }
}

std::string PtyPair::received(int waitMs) {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) {
        return out;
    }
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            // The rest of a write may still be on its way.
            if (::poll(&p, 1, 50) <= 0) {
                break;
            }
            continue;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

termios PtyPair::settings() const {
    termios t{};
    // On the master side the terminal calls answer for the slave.
    EXPECT_EQ(::tcgetattr(master_, &t), 0);
    return t;
}

unsigned PtyPair::rate() const {
    return ptyRate(master_);
}

}  // namespace ledgerly::test
