// Kept apart from <termios.h>, whose struct termios collides with the kernel's headers.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace ledgerly::test {

unsigned ptyRate(int fd) {
    termios2 t{};
    return ::ioctl(fd, TCGETS2, &t) == 0 ? t.c_ospeed : 0;
}

}  // namespace ledgerly::test
