// Any bytes as the settings file: every key the program reads at start-up, the "WindowPos"
// placement parsed and fitted on a screen, the font records, then one key written back.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>

#include "app/window_placement.h"
#include "fuzz_common.h"
#include "platform/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ledgerly::fuzz::workDir() + "/ledgerly.ini";
    ledgerly::fuzz::writeFile(path, data, size);
    ledgerly::ProfileFile ini(QString::fromStdString(path));
    const QString settings = QStringLiteral("Settings");
    (void)ini.readInt(settings, QStringLiteral("ShowCmd"), 1);
    auto placement = ledgerly::WindowPlacement::parse(ini.readString(settings, "WindowPos"));
    if (placement) {
        (void)placement->format();
        (void)placement->showCommandFor(1);
        (void)ledgerly::fitOnScreen(*placement, QRect(0, 0, 1920, 1080), QRect(0, 0, 640, 480));
    }
    for (int i = 1; i <= 4; ++i) {
        (void)ini.readString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i));
    }
    (void)ini.readInt(settings, QStringLiteral("TabStops"), 32);
    (void)ini.readFont(QStringLiteral("Font"));
    (void)ini.readFont(QStringLiteral("PrintFont"));
    (void)ini.readString(QStringLiteral("PageSetup"), QStringLiteral("Header"), "File: &f");
    ini.writeInt(settings, QStringLiteral("WordWrap"), 1);
    (void)ini.readInt(settings, QStringLiteral("WordWrap"), 0);
    return 0;
}
