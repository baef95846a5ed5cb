#pragma once
// Driving modal dialogs from a headless test: act on the next dialog shown, find controls by
// their id.
#include <gtest/gtest.h>

#include <QPushButton>

#include "when_shown.h"

namespace ledgerly::test {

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
