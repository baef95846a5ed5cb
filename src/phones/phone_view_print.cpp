// The printing commands of the telephone window.
#include <QDialog>

#include "phones/envelopes_dlg.h"
#include "phones/labels_dlg.h"
#include "phones/phone_doc.h"
#include "phones/phone_ids.h"
#include "phones/phone_printing.h"
#include "phones/phone_view.h"
#include "phones/rolodex_dlg.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/print/print_commands.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = phone_ids;

bool CPhones::onPrintCommand(int id) {
    switch (id) {
        // Each print-mode command prints in that mode and makes it the document's last mode.
        case ids::CompactDirectory:
            printInMode(PhonePrintout::Compact);
            return true;
        case ids::ExpandDirectory:
            printInMode(PhonePrintout::Expanded);
            return true;
        case ids::Labels:
            printInMode(PhonePrintout::Labels);
            return true;
        case ids::Envelopes:
            printInMode(PhonePrintout::Envelopes);
            return true;
        case ids::Rolodex:
            printInMode(PhonePrintout::Rolodex);
            return true;
        // Print and Print Preview use the mode already stored in the header.
        case cmd::FilePrint:
            print(false);
            return true;
        case cmd::FilePrintPreview:
            print(true);
            return true;
        case ids::PrinterFont:
        case ids::PrinterFontToolbar:
            setPrinterFont();
            return true;
        default:
            return false;
    }
}

bool CPhones::onUpdatePrintCommand(int id, CommandState& state) {
    switch (id) {
        case ids::CompactDirectory:
        case ids::ExpandDirectory:
        case ids::Labels:
        case ids::Envelopes:
        case ids::Rolodex:
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
            // Printing needs at least one listed entry.
            state.enabled = listCount() != 0;
            return true;
        case ids::PrinterFont:
        case ids::PrinterFontToolbar:
            state.enabled = true;
            return true;
        default:
            return false;
    }
}

void CPhones::printInMode(int mode) {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr || !table_ || listCount() == 0) {
        return;
    }
    // The dialog works on copies, so a cancelled dialog leaves the document untouched.
    PhoneDocHeader header = doc->header();
    std::string options = doc->optionString();
    // Labels, Envelopes and Rolodex take this path, which relies on their values being at or above
    // Labels and on the two directory modes lying below it.
    if (mode >= PhonePrintout::Labels) {
        std::unique_ptr<CPrintSettingsDlg> dialog;
        if (mode == PhonePrintout::Labels) {
            dialog = std::make_unique<CLabelsDlg>(header, options, this);
        } else if (mode == PhonePrintout::Envelopes) {
            dialog = std::make_unique<CEnvelopesDlg>(header, options, this);
        } else {
            dialog = std::make_unique<CRolodexDlg>(header, options, this);
        }
        // An empty kind means the mode keeps no sheet, so no sheet is read or stored.
        const std::string sheetKind = phoneSheetKind(mode);
        if (!sheetKind.empty()) {
            dialog->setSheet(doc->labelSheets().get(sheetKind));
        }
        if (dialog->exec() != QDialog::Accepted) {
            return;
        }
        header = dialog->header();
        options = dialog->options();
        if (!sheetKind.empty()) {
            doc->labelSheets().set(sheetKind, dialog->sheet());
        }
    }
    // Kept so that a cancelled directory print can restore the earlier mode.
    const std::int16_t before = doc->header().printMode;
    header.printMode = static_cast<std::int16_t>(mode);
    // print reads the header and options from the document, so they must be stored before print is
    // called.
    doc->header() = header;
    doc->setOptionString(options);
    // options_ is read back from the document so that the window matches what the document holds.
    options_ = doc->optionString();
    if (mode >= PhonePrintout::Labels) {
        doc->setModified(true);  // the dialog's "Print", even when nothing changed
        print(false);
    } else if (print(false)) {
        doc->setModified(true);
    } else {
        // The directories have no dialog of their own: a cancelled print changes nothing.
        doc->header().printMode = before;
    }
}

bool CPhones::print(bool preview) {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr || !table_ || listCount() == 0) {
        return false;
    }
    std::vector<QString> lines;
    // The printed lines are the list's text, in list order.
    for (int row = 0; row < list()->count(); ++row) {
        lines.push_back(list()->itemText(row));
    }
    const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
    PhonePrintSettings settings;
    if (const FileStatus status =
            phonePrintSettings(*doc, name, *table_, recordNumbers(), lines, settings);
        !status.ok()) {
        reportFailure(status);
        return false;
    }
    // The current row picks the selected item for the selected-item range; it is -1 when no row is
    // selected.
    settings.selected = list()->currentRow();
    const PrinterSetup setup = printerForMode(settings.header.printMode, settings.sheet);
    PhonePrintout printout(std::move(settings));
    if (preview) {
        // A preview always counts as printed.
        PrintCommands::preview(printout, doc, window(), setup);
        return true;
    }
    return PrintCommands::print(printout, doc, window(), setup).ok();
}

void CPhones::setPrinterFont() {
    if (CPhoneDoc* doc = phoneDoc()) {
        // The font is stored in the document's header; the document is not marked modified here.
        choosePrintFont(doc->header().printerFont);
    }
}

}  // namespace ledgerly
