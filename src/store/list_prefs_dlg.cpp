/*
 * Shows the list order and direction, held in the first two characters of an option string, as
 * radio buttons. On Save it writes the checked buttons back into a copy of that string, which
 * options() returns.
 */
#include "store/list_prefs_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"

namespace ledgerly {

namespace {

QRadioButton* radio(int id, const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

ListPrefsDlg::ListPrefsDlg(const std::string& options, const ListOrderChoices& choices,
                           QWidget* parent)
    : QDialog(parent), options_(options) {
    setObjectName(QString::number(choices.dialogId));
    setWindowTitle(QStringLiteral("Preferences"));
    applyDialogStyle(*this);
    // Shorter strings are padded with '0' so characters 0 and 1 can always be read and written. An
    // empty string therefore starts with the first order and Z to A.
    if (options_.size() < 2) {
        options_.resize(2, '0');
    }

    auto* show = new QGroupBox(QStringLiteral("Show In List As:"), this);
    auto* showLayout = new QVBoxLayout(show);
    // An exclusive group (so screen readers announce radio buttons) may start with none checked:
    // an order character outside "0" to "3" checks no button.
    auto* orderGroup = new QButtonGroup(this);
    // Button i gets id firstOrderId + i and is checked when the order character is '0' + i. For
    // example, options "21" checks the third order.
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        order_[at] = radio(choices.firstOrderId + i, QString::fromLatin1(choices.orders[at]), show);
        order_[at]->setChecked(options_[0] == '0' + i);
        orderGroup->addButton(order_[at], i);
        showLayout->addWidget(order_[at]);
    }

    auto* sort = new QGroupBox(QStringLiteral("Sort List:"), this);
    auto* sortLayout = new QVBoxLayout(sort);
    // These two are not in a button group; as radio buttons under the same box, they exclude each
    // other.
    ascending_ = radio(kAscendingId, QStringLiteral("A to Z"), sort);
    auto* descending = radio(kDescendingId, QStringLiteral("Z to A"), sort);
    sortLayout->addWidget(ascending_);
    sortLayout->addWidget(descending);
    (options_[1] == '0' ? descending : ascending_)->setChecked(true);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(control_ids::name(control_ids::Ok));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* groups = new QHBoxLayout;
    groups->addWidget(show);
    groups->addWidget(sort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &ListPrefsDlg::onSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ListPrefsDlg::onSave() {
    // When no order button is checked, the loop writes nothing and the original order character
    // stays.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i]->isChecked()) {
            options_[0] = static_cast<char>('0' + i);
        }
    }
    // '1' stands for A to Z and '0' for Z to A, matching how the constructor reads the character.
    options_[1] = ascending_->isChecked() ? '1' : '0';
    accept();
}

}  // namespace ledgerly
