#pragma once
// Acting on a modal dialog from inside its loop, for tests and benchmarks that drive the real
// dialogs headless.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace ledgerly::test {

// Runs act on the next shown dialog of type D, from inside its modal loop.
template <typename D>
void whenShown(std::function<void(D*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<D*>(w);
            if (dialog != nullptr && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(dialog);
                return;
            }
        }
    });
    timer->start();
}

}  // namespace ledgerly::test
