#pragma once
// The look every dialog of the program shares: light grey (192, 192, 192) with black text. A
// dialog with a parent opens centred over it.
class QWidget;

namespace ledgerly {

void applyDialogStyle(QWidget& dialog);

}  // namespace ledgerly
