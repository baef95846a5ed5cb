#include <QApplication>

#include "app/organizer_app.h"
#include "app/print_to_command.h"
#include "app/program_settings.h"
#include "platform/environment_clock.h"
#include "platform/profile_file.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgerly"));
    // ledgerly --print-to FILE.pdf DOCUMENT: print with the program's settings, no window.
    if (auto rc = ledgerly::runPrintToCommand(QApplication::arguments(), [] {
            const ledgerly::ProfileFile profile(ledgerly::ProfileFile::settingsPath());
            ledgerly::ProgramSettings::current().loadTextSettings(profile);
            ledgerly::ProgramSettings::current().loadPageSetup(profile);
        })) {
        return *rc;
    }
    ledgerly::useClockFromEnvironment();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    ledgerly::COrganizerApp app;
    return app.run(args);
}
