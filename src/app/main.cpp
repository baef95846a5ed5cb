#include <QApplication>
#include <QMainWindow>

#include "app/placeholder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Ledgerly ") + ledgerly::versionString());
    frame.show();
    return app.exec();
}
