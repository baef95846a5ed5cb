// ledginst: installs Ledgerly from its install disk.
#include <QApplication>

#include "installer/setup_script.h"
#include "installer/toolkit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledginst"));
    QStringList args = QApplication::arguments();
    // Drops the program's own name, so WinMain sees only the user's arguments; its result becomes
    // the process exit status.
    args.removeFirst();
    ledgerly::setup::Toolkit toolkit;
    ledgerly::setup::SetupScript script(toolkit);
    return script.WinMain(args);
}
