#pragma once
// Driving modal dialogs from a headless test: act on the next dialog shown, find controls by
// their id.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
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

// The control of parent whose object name is id.
template <typename W>
W* child(QWidget* parent, int id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

inline void click(QWidget* parent, int id) {
    child<QPushButton>(parent, id)->click();
}

}  // namespace ledgerly::test
