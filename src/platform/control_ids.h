#pragma once
// Control ids every dialog shares, and the object name a control carries: its id as a decimal
// number, which is how tests and the end-to-end flows find it.
#include <QString>

namespace ledgerly::control_ids {

constexpr int Ok = 1;  // the default push button, whatever its caption
constexpr int Cancel = 2;

inline QString name(int id) {
    return QString::number(id);
}

}  // namespace ledgerly::control_ids
