#include <QApplication>

#include "app/organizer_app.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgerly"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    ledgerly::COrganizerApp app;
    return app.run(args);
}
