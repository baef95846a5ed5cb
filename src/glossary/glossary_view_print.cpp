// The printing commands of the glossary window: the glossary list and diskette labels from the
// Print menu, File Print and Print Preview in the document's print kind, and "Print...".
#include <QDialog>

#include "glossary/diskette_labels_dlg.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_printing.h"
#include "glossary/glossary_view.h"
#include "platform/print/print_commands.h"
#include "store/record_list_box.h"

namespace ledgerly {

void CGlossary::printGlossary() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr || !table_ || listCount() == 0) {
        return;
    }
    // The print kind is the document's once something is printed; a cancelled print dialog
    // leaves the document as it was.
    const std::int16_t kind = doc->header().printKind;
    doc->header().printKind = GlossaryDocHeader::kPrintList;
    if (print(false)) {
        doc->setModified(true);
    } else {
        doc->header().printKind = kind;
    }
}

void CGlossary::printDisketteLabels() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr || !table_ || listCount() == 0) {
        return;
    }
    CDisketteLabelsDlg dialog(doc->header(), doc->optionString(), this);
    dialog.setSheet(doc->labelSheets().get(kDisketteSheet));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    doc->labelSheets().set(kDisketteSheet, dialog.sheet());
    // The label values and the alignment; the fonts stay as they are.
    GlossaryDocHeader header = dialog.header();
    header.printFont = doc->header().printFont;
    header.secondFont = doc->header().secondFont;
    header.printKind = GlossaryDocHeader::kPrintLabels;
    doc->header() = header;
    doc->setOptionString(dialog.options());
    options_ = doc->optionString();
    doc->setModified(true);
    print(false);
}

bool CGlossary::print(bool preview) {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr || !table_ || listCount() == 0) {
        return false;
    }
    const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
    GlossaryPrintSettings settings;
    if (const FileStatus status =
            glossaryPrintSettings(*doc, name, *table_, recordNumbers(), settings);
        !status.ok()) {
        reportFailure(status);
        return false;
    }
    settings.selected = list()->currentRow();
    settings.screenDpiY = logicalDpiY();
    preparePrinterForGlossary(settings);
    GlossaryPrintout printout(std::move(settings));
    if (preview) {
        PrintCommands::preview(printout, doc, window());
        return true;
    }
    return PrintCommands::print(printout, doc, window()).ok();
}

void CGlossary::printAgain() {
    const CGlossaryDoc* doc = glossaryDoc();
    if (doc != nullptr && doc->header().printKind == GlossaryDocHeader::kPrintLabels) {
        printDisketteLabels();
    } else {
        printGlossary();
    }
}

}  // namespace ledgerly
