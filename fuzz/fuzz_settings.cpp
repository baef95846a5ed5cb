// Any bytes as the settings file: every key the program reads at start-up, the "WindowPos"
// placement parsed and fitted on a screen, the font records, then one key written back.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>

#include "app/window_placement.h"
#include "fuzz_common.h"
#include "platform/profile_file.h"
#include "platform/settings_access.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ledgerly::fuzz::workDir() + "/ledgerly.ini";
    ledgerly::fuzz::writeFile(path, data, size);
    ledgerly::ProfileFile ini(QString::fromStdString(path));
    namespace settings = ledgerly::settings;
    (void)settings::readShowCmd(ini);
    auto placement = ledgerly::WindowPlacement::parse(settings::readWindowPos(ini));
    if (placement) {
        (void)placement->format();
        (void)placement->showCommandFor(1);
        (void)ledgerly::fitOnScreen(*placement, QRect(0, 0, 1920, 1080), QRect(0, 0, 640, 480));
    }
    (void)settings::readRecentFiles(ini, 4);
    (void)settings::readTabStops(ini, 32);
    (void)settings::readTextFont(ini, settings::TextFont::Display);
    (void)settings::readTextFont(ini, settings::TextFont::Printer);
    (void)ini.readString(QStringLiteral("PageSetup"), QStringLiteral("Header"), "File: &f");
    settings::writeWordWrap(ini, true, false);
    (void)settings::readWordWrap(ini);
    return 0;
}
