// The reminder window's printing: the four formats, Print and Print Preview, Set Printer Font.
#include "reminders/reminder_view.h"

namespace ledgerly {

void CReminder::printInFormat(int format) {
    (void)format;
}

void CReminder::printAgain() {}

void CReminder::print(bool preview) {
    (void)preview;
}

void CReminder::setPrinterFont() {}

}  // namespace ledgerly
