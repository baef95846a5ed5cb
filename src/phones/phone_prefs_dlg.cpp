#include "phones/phone_prefs_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "phones/phone_ids.h"
#include "platform/dialog_style.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

QRadioButton* radio(int id, const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

CPhonePrefsDlg::CPhonePrefsDlg(const std::string& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setObjectName(QString::number(ids::PreferencesDialog));
    setWindowTitle(QStringLiteral("Preferences"));
    applyDialogStyle(*this);
    if (options_.size() < 2) {
        options_.resize(2, '0');
    }

    static const char* const kOrders[4] = {
        "First Name - Last Name - Company", "Last Name - First Name - Company",
        "Company - First Name - Last Name", "Company - Last Name - First Name"};
    auto* show = new QGroupBox(QStringLiteral("Show In List As:"), this);
    auto* showLayout = new QVBoxLayout(show);
    // An exclusive group (so screen readers announce radio buttons) may start with none checked:
    // an order character outside "0" to "3" checks no button.
    auto* orderGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        order_[i] = radio(ids::FirstOrder + i, QString::fromLatin1(kOrders[i]), show);
        order_[i]->setChecked(options_[0] == '0' + i);
        orderGroup->addButton(order_[i], i);
        showLayout->addWidget(order_[i]);
    }

    auto* sort = new QGroupBox(QStringLiteral("Sort List:"), this);
    auto* sortLayout = new QVBoxLayout(sort);
    ascending_ = radio(ids::SortAscending, QStringLiteral("A to Z"), sort);
    descending_ = radio(ids::SortDescending, QStringLiteral("Z to A"), sort);
    sortLayout->addWidget(ascending_);
    sortLayout->addWidget(descending_);
    (options_[1] == '0' ? descending_ : ascending_)->setChecked(true);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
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

    connect(save, &QPushButton::clicked, this, &CPhonePrefsDlg::onSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPhonePrefsDlg::onSave() {
    for (int i = 0; i < 4; ++i) {
        if (order_[i]->isChecked()) {
            options_[0] = static_cast<char>('0' + i);
        }
    }
    options_[1] = ascending_->isChecked() ? '1' : '0';
    accept();
}

}  // namespace ledgerly
