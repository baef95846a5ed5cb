#pragma once
// The look every telephone dialog shares: light grey background, black text, centred on its
// owner when shown.
class QDialog;

namespace ledgerly {

void applyPhoneDialogStyle(QDialog* dialog);

}  // namespace ledgerly
