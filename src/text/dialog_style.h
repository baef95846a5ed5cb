#pragma once
// The look every dialog of the program shares: light grey (192, 192, 192) with black text.
class QWidget;

namespace ledgerly {

void applyDialogStyle(QWidget& dialog);

}  // namespace ledgerly
