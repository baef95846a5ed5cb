#pragma once
// The About box's report on the machine, from what Linux tells. No widgets.
//
//  memory       MemAvailable of /proc/meminfo.
//  resources    two percentages in place of the old USER and GDI heaps:
//               USER = free file descriptors of this process (soft RLIMIT_NOFILE against the
//               entries of /proc/self/fd), GDI = MemAvailable against MemTotal.
//  coprocessor  the "fpu" flag (x86) or "fp"/"vfp" feature (ARM) of /proc/cpuinfo.
//  disk         free space for unprivileged users of the file system of the current directory
//               (statvfs: f_bavail x f_frsize), in 64 bits so large disks do not wrap.
// A value that cannot be read gives "Unavailable".
#include <QString>
#include <cstdint>
#include <optional>

namespace ledgerly {

struct SystemReport {
    QString memory;
    QString resources;
    QString coprocessor;
    QString disk;

    static SystemReport gather(const QString& procDir = QStringLiteral("/proc"),
                               const QString& currentDir = QStringLiteral("."));

    // The pieces, for tests.
    static std::optional<std::uint64_t> meminfoKb(const QByteArray& meminfo, const char* key);
    static bool cpuHasFpu(const QByteArray& cpuinfo);
    static QString memoryLine(std::optional<std::uint64_t> freeBytes);
    static QString resourcesLine(int userPercent, int gdiPercent);
    static QString diskLine(std::optional<std::uint64_t> freeBytes);
    // Percentage free, 0..100; -1 when the total is unknown.
    static int percentFree(std::uint64_t freeCount, std::uint64_t total);
};

}  // namespace ledgerly
