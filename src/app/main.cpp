/*
 * Starts the program. A --print-to request prints with the stored settings and exits with its
 * status. Otherwise the document arguments, made absolute, are offered to an instance already
 * running in this desktop session, and the program exits if that instance takes them. Only when no
 * instance takes them does the organizer app start, with every argument after the program name.
 */
#include <QApplication>
#include <QFileInfo>

#include "app/command_line.h"
#include "app/organizer_app.h"
#include "app/print_to_command.h"
#include "app/program_settings.h"
#include "app/session_instance.h"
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
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // Documents for the program already running in this desktop session go to it.
    QStringList documents = ledgerly::documentArguments(args);
    // Paths are made absolute before being handed over, because the receiving instance may have a
    // different working directory.
    for (QString& path : documents) {
        path = QFileInfo(path).absoluteFilePath();
    }
    ledgerly::SessionInstance session;
    if (session.start(documents) == ledgerly::SessionInstance::Role::HandedOver) {
        return 0;
    }
    ledgerly::useClockFromEnvironment();
    ledgerly::COrganizerApp app;
    session.setOpener([&app](const QStringList& paths) { app.openDocuments(paths); });
    return app.run(args);
}
