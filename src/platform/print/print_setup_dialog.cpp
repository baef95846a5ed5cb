/*
 * Builds the Print Setup dialog from a PrinterSetup: a printer list, a paper list limited to
 * kPapers and a portrait or landscape choice, each widget given an object name so tests can find
 * it. chosen() reads the widgets back into a fresh PrinterSetup. run() shows the dialog for
 * PrinterSetup::current() and writes the choice back only on OK.
 */
#include "platform/print/print_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledgerly {

namespace {

// The paper sizes offered, in list order; each item keeps its PageSizeId as item data for chosen()
// to read back.
const QPageSize::PageSizeId kPapers[] = {QPageSize::Letter,  QPageSize::Legal, QPageSize::A4,
                                         QPageSize::A5,      QPageSize::B5,    QPageSize::Executive,
                                         QPageSize::Comm10E, QPageSize::DLE};

}  // namespace

PrintSetupDialog::PrintSetupDialog(const PrinterSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Print Setup"));
    setObjectName(QStringLiteral("57606"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    printer_ = new QComboBox(this);
    printer_->setObjectName(QStringLiteral("printer"));
    const QStringList names = PrinterSetup::printerNames();
    printer_->addItems(names);
    // An empty name (the default printer) or a name no longer listed is not found, so the first
    // printer is shown.
    const int index = names.indexOf(setup.printerName());
    printer_->setCurrentIndex(index < 0 ? 0 : index);
    form->addRow(tr("&Printer:"), printer_);

    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("paper"));
    // A paper not in kPapers leaves the first item, Letter, selected.
    for (QPageSize::PageSizeId id : kPapers) {
        paper_->addItem(QPageSize::name(id), static_cast<int>(id));
        if (id == setup.paper()) {
            paper_->setCurrentIndex(paper_->count() - 1);
        }
    }
    form->addRow(tr("Si&ze:"), paper_);
    layout->addLayout(form);

    auto* orientation = new QGroupBox(tr("Orientation"), this);
    auto* row = new QHBoxLayout(orientation);
    portrait_ = new QRadioButton(tr("P&ortrait"), orientation);
    portrait_->setObjectName(QStringLiteral("portrait"));
    landscape_ = new QRadioButton(tr("&Landscape"), orientation);
    landscape_->setObjectName(QStringLiteral("landscape"));
    row->addWidget(portrait_);
    row->addWidget(landscape_);
    (setup.isLandscape() ? landscape_ : portrait_)->setChecked(true);
    layout->addWidget(orientation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PrinterSetup PrintSetupDialog::chosen() const {
    PrinterSetup setup;
    const QString name = printer_->currentText();
    // Picking the built-in entry stores an empty name, which usesBuiltInPrinter still reads as the
    // built-in printer while the system has no printers.
    setup.setPrinterName(name == PrinterSetup::builtInName() ? QString() : name);
    setup.setPaper(static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt()));
    setup.setOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return setup;
}

bool PrintSetupDialog::run(QWidget* parent) {
    PrintSetupDialog dialog(PrinterSetup::current(), parent);
    // Cancel returns false and leaves the program's set-up untouched; OK replaces it whole with
    // chosen().
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.applyTo(PrinterSetup::current());
    return true;
}

}  // namespace ledgerly
