/*
 * Builds the Page Setup dialog around a copy of the page set-up values. The dialog has two
 * byte-limited line edits for the header and footer texts, and two independent radio pairs that
 * choose file time or system time for each. accept() copies the widgets back into the copy before
 * closing. run() shows the dialog on PageSetupValues::current() and writes the copy back only when
 * the dialog is accepted, so Cancel leaves the program's page set-up unchanged.
 */
#include "text/page_setup_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/byte_limited_edit.h"
#include "platform/dialog_style.h"
#include "platform/profile_file.h"
#include "text/text_defaults.h"
#include "text/text_ids.h"

namespace ledgerly {

namespace {

// Each control gets an object name taken from its control id, so every control of the dialog can
// be found by that name.
QRadioButton* radio(QWidget* parent, const QString& text, int id) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(control_ids::name(id));
    return button;
}

}  // namespace

CPageSetupDlg::CPageSetupDlg(const PageSetupValues& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setObjectName(control_ids::name(text_ids::PageSetupDialog));
    setWindowTitle(tr("Page Setup"));
    applyDialogStyle(*this);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The texts are kept in the settings file, which holds values of up to MaxTextBytes bytes.
    header_ = new QLineEdit(this);
    header_->setObjectName(control_ids::name(text_ids::Header));
    limitToBytes(header_, ProfileFile::MaxTextBytes);
    header_->setText(values.header);
    footer_ = new QLineEdit(this);
    footer_->setObjectName(control_ids::name(text_ids::Footer));
    limitToBytes(footer_, ProfileFile::MaxTextBytes);
    footer_->setText(values.footer);
    headerFileTime_ = radio(this, tr("File Time"), text_ids::HeaderFileTime);
    headerSystemTime_ = radio(this, tr("System Time"), text_ids::HeaderSystemTime);
    footerFileTime_ = radio(this, tr("File Time"), text_ids::FooterFileTime);
    footerSystemTime_ = radio(this, tr("System Time"), text_ids::FooterSystemTime);
    // All four radio buttons share this dialog as parent, so without separate groups they would
    // all be exclusive together, and checking a header choice would clear the footer choice. The
    // constructor checks System Time only for a stored time of 1; any other value checks File
    // Time.
    auto* headerGroup = new QButtonGroup(this);
    headerGroup->addButton(headerFileTime_);
    headerGroup->addButton(headerSystemTime_);
    auto* footerGroup = new QButtonGroup(this);
    footerGroup->addButton(footerFileTime_);
    footerGroup->addButton(footerSystemTime_);
    (values.headerTime == 1 ? headerSystemTime_ : headerFileTime_)->setChecked(true);
    (values.footerTime == 1 ? footerSystemTime_ : footerFileTime_)->setChecked(true);

    // The & marks give Alt mnemonics, and the buddy links move focus to the matching line edit.
    auto* headerLabel = new QLabel(tr("&Header:"), this);
    headerLabel->setBuddy(header_);
    auto* footerLabel = new QLabel(tr("&Footer:"), this);
    footerLabel->setBuddy(footer_);
    // Labels sit in column 0 and the edits span columns 1 and 2, with each edit's File Time and
    // System Time buttons under it in those two columns.
    grid->addWidget(headerLabel, 0, 0);
    grid->addWidget(header_, 0, 1, 1, 2);
    grid->addWidget(headerFileTime_, 1, 1);
    grid->addWidget(headerSystemTime_, 1, 2);
    grid->addWidget(footerLabel, 2, 0);
    grid->addWidget(footer_, 2, 1, 1, 2);
    grid->addWidget(footerFileTime_, 3, 1);
    grid->addWidget(footerSystemTime_, 3, 2);
    layout->addLayout(grid);

    // The standard OK and Cancel buttons are renamed to the shared control ids, the same way the
    // dialog's own controls are named.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(control_ids::name(control_ids::Ok));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(control_ids::name(control_ids::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

// The modal dialog starts from current(). The program-wide values are replaced only when the
// result is Accepted, and the return value tells the caller whether they changed.
bool CPageSetupDlg::run(QWidget* parent) {
    CPageSetupDlg dialog(PageSetupValues::current(), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PageSetupValues::current() = dialog.values();
    return true;
}

// The widgets are read into values_ before the base accept closes the dialog, so values() holds
// the edits once exec returns. System Time is stored as 1 and File Time as 0, which is the same
// coding the constructor reads.
void CPageSetupDlg::accept() {
    values_.header = header_->text();
    values_.footer = footer_->text();
    values_.headerTime = headerSystemTime_->isChecked() ? 1 : 0;
    values_.footerTime = footerSystemTime_->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace ledgerly
