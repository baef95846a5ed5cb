/*
 * Builds the About box's four report lines from files under a given proc directory, getrlimit and
 * statvfs on a given directory, so tests can point it at prepared files. gather reads each source
 * and reduces it to a number or flag with the parsing helpers. It then turns each result into text
 * with the line formatters. A source that fails becomes -1 or an empty optional, and so the line
 * reads "Unavailable".
 */
#include "app/system_report.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <QDir>
#include <QFile>
#include <QList>

namespace ledgerly {

namespace {

const QString kUnavailable = QStringLiteral("Unavailable");

// An unopenable file gives an empty array, which the parsers treat as finding nothing.
QByteArray readSmall(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.read(1 << 20);  // /proc files are small; never read a runaway one whole
}

QString kbFree(std::uint64_t bytes) {
    return QStringLiteral("%1 KB Free").arg(static_cast<qulonglong>(bytes / 1024));
}

}  // namespace

// Takes the first line starting with the key and a colon whose first word is a number: "MemTotal:
// 16318480 kB" gives 16318480, with the unit dropped. A line with a non-numeric value is skipped
// and later lines are tried.
std::optional<std::uint64_t> SystemReport::meminfoKb(const QByteArray& meminfo, const char* key) {
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : meminfo.split('\n')) {
        if (line.startsWith(prefix)) {
            QList<QByteArray> parts = line.mid(prefix.size()).simplified().split(' ');
            bool ok = false;
            qulonglong kb = parts.value(0).toULongLong(&ok);
            if (ok) {
                return kb;
            }
        }
    }
    return std::nullopt;
}

// Searches every "flags" (x86) or "Features" (ARM) line; one match on any processor is enough. A
// line without a colon gives index -1, so the whole line is searched.
bool SystemReport::cpuHasFpu(const QByteArray& cpuinfo) {
    for (const QByteArray& line : cpuinfo.split('\n')) {
        if (line.startsWith("flags") || line.startsWith("Features")) {
            int colon = line.indexOf(':');
            for (const QByteArray& flag : line.mid(colon + 1).simplified().split(' ')) {
                if (flag == "fpu" || flag == "fp" || flag == "vfp" || flag == "vfpv3" ||
                    flag == "vfpv4") {
                    return true;
                }
            }
        }
    }
    return false;
}

QString SystemReport::memoryLine(std::optional<std::uint64_t> freeBytes) {
    return freeBytes ? kbFree(*freeBytes) : kUnavailable;
}

QString SystemReport::resourcesLine(int userPercent, int gdiPercent) {
    if (userPercent < 0 || gdiPercent < 0) {
        return kUnavailable;
    }
    return QStringLiteral("USER = %1% free GDI = %2% free").arg(userPercent).arg(gdiPercent);
}

QString SystemReport::diskLine(std::optional<std::uint64_t> freeBytes) {
    return freeBytes ? kbFree(*freeBytes) : kUnavailable;
}

int SystemReport::percentFree(std::uint64_t freeCount, std::uint64_t total) {
    if (total == 0) {
        return -1;
    }
    // A free count above the total is capped, giving 100. Example: 3 free of 8 gives 37, because
    // the integer division rounds down.
    freeCount = std::min(freeCount, total);
    return static_cast<int>(freeCount * 100 / total);
}

SystemReport SystemReport::gather(const QString& procDir, const QString& currentDir) {
    SystemReport r;
    const QByteArray meminfo = readSmall(procDir + QStringLiteral("/meminfo"));
    auto availKb = meminfoKb(meminfo, "MemAvailable");
    auto totalKb = meminfoKb(meminfo, "MemTotal");
    // meminfo counts in kilobytes; the value is turned into bytes here and back into KB by kbFree.
    r.memory = memoryLine(availKb ? std::optional<std::uint64_t>(*availKb * 1024) : std::nullopt);

    int user = -1;
    rlimit lim{};
    // An unlimited soft limit has no percentage, so USER stays -1 and the line reads Unavailable.
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        QDir fds(procDir + QStringLiteral("/self/fd"));
        if (fds.exists()) {
            auto used = static_cast<std::uint64_t>(
                fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
            std::uint64_t limit = lim.rlim_cur;
            // Example: limit 1024 and 24 entries give 1000 free, which is 97%. More entries than
            // the limit count as none free.
            user = percentFree(limit > used ? limit - used : 0, limit);
        }
    }
    // GDI needs both values; if either MemAvailable or MemTotal is missing, it stays -1.
    int gdi = availKb && totalKb ? percentFree(*availKb, *totalKb) : -1;
    r.resources = resourcesLine(user, gdi);

    QByteArray cpuinfo = readSmall(procDir + QStringLiteral("/cpuinfo"));
#if defined(__x86_64__) || defined(__aarch64__)
    // Both architectures always have floating-point hardware; cpuinfo only confirms it.
    bool fpu = cpuinfo.isEmpty() || cpuHasFpu(cpuinfo);
#else
    // On other architectures an unreadable cpuinfo reads as no coprocessor.
    bool fpu = cpuHasFpu(cpuinfo);
#endif
    r.coprocessor = fpu ? QStringLiteral("Present") : QStringLiteral("Not present");

    struct statvfs vfs {};
    std::optional<std::uint64_t> diskFree;
    if (::statvfs(QFile::encodeName(currentDir).constData(), &vfs) == 0) {
        // Both factors are widened to 64 bits before multiplying, so the product does not wrap
        // where the fields are 32-bit.
        diskFree = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    }
    r.disk = diskLine(diskFree);
    return r;
}

}  // namespace ledgerly
