// The reminder window's printing: the four formats, Print and Print Preview, Set Printer Font.
#include <QDialog>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "platform/print/print_commands.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_print_dlg.h"
#include "reminders/reminder_printing.h"
#include "reminders/reminder_view.h"

namespace ledgerly {

namespace {

// The Show By mode whose period a print format prints.
ShowBy modeOfFormat(int format) {
    // The format number is cast straight to ShowBy, so format n prints the mode whose value is n;
    // out-of-range numbers are clamped first, e.g. 7 becomes 3.
    return static_cast<ShowBy>(std::clamp(format, 0, 3));
}

}  // namespace

void CReminder::printInFormat(int format) {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr || !table_) {
        return;
    }
    format = std::clamp(format, 0, 3);
    // Switching the mode rebuilds the window, so the counts and the dialog see the period that
    // will be printed.
    if (showBy_ != modeOfFormat(format)) {
        setShowBy(modeOfFormat(format));
    }
    refreshCounts();
    // When the option string's third character is '1', small calendars start checked.
    CPrintSelectionDlg dialog(format, printLayout_, options_.size() > 2 && options_[2] == '1',
                              this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The choice is written into the document, and format, layout and options are read back from
    // it so the view and the document agree.
    storePrintChoice(*doc, format, dialog.layout(), dialog.smallCalendars());
    printFormat_ = doc->header().printFormat;
    printLayout_ = doc->header().printLayout;
    options_ = doc->optionString();
    print(false);
}

void CReminder::printAgain() {
    // Repeats the last stored format, dialog included.
    printInFormat(printFormat_);
}

void CReminder::print(bool preview) {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr || !table_) {
        return;
    }
    // The page shows the period its format names, whatever the window showed before.
    if (showBy_ != modeOfFormat(printFormat_)) {
        setShowBy(modeOfFormat(printFormat_));
    }
    std::vector<QString> toDo;
    for (const ToDoItem& item : toDoList()->toDoItems()) {
        toDo.push_back(QString::fromStdString(item.text));
    }
    ReminderPrintSettings settings = reminderPrintSettings(*doc, shown_.date, std::move(toDo));
    // The table source reports read failures through this shared status, which is checked once
    // print or preview returns.
    auto failure = std::make_shared<FileStatus>();
    settings.reminders = reminderTableSource(*doc, failure);
    ReminderPrintout printout(std::move(settings));
    if (preview) {
        PrintCommands::preview(printout, doc, window());
    } else {
        PrintCommands::print(printout, doc, window());
    }
    if (!failure->ok()) {
        MessageBox::show(QString::fromStdString(failure->message), MessageBox::Ok,
                         MessageBox::Warning, QString(), this);
    }
}

void CReminder::setPrinterFont() {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr) {
        return;
    }
    const std::optional<FontDesc> chosen = FontChooser::choosePrinterFont(
        this, doc->header().bodyFont, QFont(QStringLiteral("Arial"), 12));
    // Cancelling, or choosing the font already in use, changes nothing.
    if (!chosen || *chosen == doc->header().bodyFont) {
        return;
    }
    storePrintFonts(*doc, printFontsFrom(*chosen));
}

}  // namespace ledgerly
