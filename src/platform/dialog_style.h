#pragma once
// The look and keys every dialog of the program shares: light grey (192, 192, 192) with black
// text, and a group of radio buttons that is one stop of the Tab key, on its checked button (the
// arrow keys move within the group). A dialog with a parent opens centred over it.
class QWidget;

namespace ledgerly {

// Call in the dialog's constructor; the radio buttons are taken when the dialog is shown.
void applyDialogStyle(QWidget& dialog);

}  // namespace ledgerly
