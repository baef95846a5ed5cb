/*
 * Tests the machine report behind the About box: the pure formatters that turn numbers into lines,
 * the parsers for meminfo and CPU flag text, and gather(), which reads a given proc folder and
 * disk folder. With default arguments it reads the real machine.
 */
#include "app/system_report.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "test_env.h"

using namespace ledgerly;

TEST(SystemReport, LinesUseTheirTexts) {
    // Bytes become kilobytes by division by 1024: 1536000 / 1024 = 1500.
    EXPECT_EQ(SystemReport::memoryLine(1536000), "1500 KB Free");
    EXPECT_EQ(SystemReport::memoryLine(std::nullopt), "Unavailable");
    EXPECT_EQ(SystemReport::resourcesLine(91, 37), "USER = 91% free GDI = 37% free");
    EXPECT_EQ(SystemReport::resourcesLine(-1, 37), "Unavailable");
    EXPECT_EQ(SystemReport::diskLine(std::nullopt), "Unavailable");
    // Beyond 4 GB the old 32-bit product wrapped; ours does not.
    EXPECT_EQ(SystemReport::diskLine(8ull << 40), "8589934592 KB Free");
    // The percentage rounds down (1 of 3 gives 33), is -1 for a zero total, and is capped at 100.
    EXPECT_EQ(SystemReport::percentFree(1, 3), 33);
    EXPECT_EQ(SystemReport::percentFree(5, 0), -1);
    EXPECT_EQ(SystemReport::percentFree(9, 4), 100);
}

TEST(SystemReport, ReadsMeminfoAndCpuFlags) {
    QByteArray meminfo = "MemTotal:       16000 kB\nMemFree: 1 kB\nMemAvailable:    4000 kB\n";
    EXPECT_EQ(SystemReport::meminfoKb(meminfo, "MemAvailable"), 4000u);
    EXPECT_EQ(SystemReport::meminfoKb(meminfo, "MemTotal"), 16000u);
    EXPECT_FALSE(SystemReport::meminfoKb("junk\n\x01\x02", "MemAvailable"));
    EXPECT_TRUE(SystemReport::cpuHasFpu("processor: 0\nflags\t\t: fpu vme de pse\n"));
    EXPECT_TRUE(SystemReport::cpuHasFpu("Features\t: half thumb fastmult vfp edsp\n"));
    // fpu has to be a whole word on the flags line; "fpux" does not count.
    EXPECT_FALSE(SystemReport::cpuHasFpu("flags\t\t: vme de pse fpux\n"));
}

TEST(SystemReport, GatherFromAProcFolderAndMissingDisk) {
    QString proc = QString::fromStdString(test::freshDir("proc"));
    QDir().mkpath(proc + "/self/fd");
    QFile f(proc + "/meminfo");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MemTotal: 2000 kB\nMemAvailable: 1500 kB\n");
    f.close();
    // The disk folder does not exist, so the disk line falls back to Unavailable while memory
    // still comes from the fake meminfo.
    SystemReport r = SystemReport::gather(proc, proc + "/no/such/folder");
    EXPECT_EQ(r.memory, "1500 KB Free");
    EXPECT_TRUE(r.resources.startsWith("USER = 100% free GDI = 75% free"))
        << r.resources.toStdString();
    EXPECT_EQ(r.disk, "Unavailable");
    SystemReport real = SystemReport::gather();
    EXPECT_TRUE(real.disk.endsWith("KB Free"));
    EXPECT_EQ(real.coprocessor, "Present");
}
