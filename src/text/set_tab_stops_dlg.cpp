/*
 * Asks for the tab stop distance in characters. accept() checks the typed text and keeps the
 * dialog open with a message until it reads a whole number between kMin and kMax. value_ changes
 * only when the check passes.
 */
#include "text/set_tab_stops_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialog_style.h"
#include "text/text_ids.h"

namespace ledgerly {

// A function-local static, created on first call and returned by reference, so that tests can
// assign a replacement that stays in place for later calls.
std::function<void(QWidget*, const QString&)>& CSetTabStops::messageHook() {
    static std::function<void(QWidget*, const QString&)> hook = [](QWidget* parent,
                                                                   const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Ledgerly"), text);
    };
    return hook;
}

// value_ starts at the given distance, so characters() returns the starting value when the dialog
// is cancelled.
CSetTabStops::CSetTabStops(int characters, QWidget* parent) : QDialog(parent), value_(characters) {
    setObjectName(control_ids::name(text_ids::TabStopsDialog));
    setWindowTitle(tr("Set Tab Stops"));
    applyDialogStyle(*this);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    edit_ = new QLineEdit(QString::number(characters), this);
    edit_->setObjectName(control_ids::name(text_ids::TabStops));
    auto* label = new QLabel(tr("&Tab Stops:"), this);
    label->setBuddy(edit_);
    row->addWidget(label);
    row->addWidget(edit_);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(control_ids::name(control_ids::Ok));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(control_ids::name(control_ids::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The whole number is selected so that typing replaces it.
    edit_->selectAll();
}

void CSetTabStops::accept() {
    bool ok = false;
    // Surrounding spaces are trimmed, so " 8 " is accepted. Empty text, letters, decimals such as
    // "4.5" and values too large for an int all fail toInt.
    const int value = edit_->text().trimmed().toInt(&ok);
    if (!ok) {
        messageHook()(this, tr("Please enter an integer."));
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    // For example, 0 or 17 gives the range message. After either message the text is reselected so
    // the user can retype it at once.
    if (value < kMin || value > kMax) {
        messageHook()(this, tr("Please enter an integer between %1 and %2.").arg(kMin).arg(kMax));
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    value_ = value;
    QDialog::accept();
}

}  // namespace ledgerly
