/*
 * Builds the Dial Settings dialog around two copies, the settings string and the prefix. The
 * constructor creates the combo boxes and check boxes, each named by its control id, then fills
 * them through showChoices from the parsed string. Save reads every widget back into a
 * DialChoices, stores its string and the prefix text, and accepts. Set Defaults only refills the
 * widgets. Cancel rejects, so settings() and prefix() still return what the constructor received.
 */
#include "phones/dial_settings_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "phones/phone_ids.h"
#include "platform/byte_limited_edit.h"
#include "platform/control_ids.h"
#include "platform/dialog_style.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

// Every control is named by the decimal text of its id, which gives the dialog's controls the same
// numbers as the shared id headers.
QComboBox* dropDown(int id, const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->addItems(items);
    return combo;
}

QCheckBox* checkBox(int id, const char* text, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::number(id));
    return box;
}

QPushButton* button(int id, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::number(id));
    return b;
}

}  // namespace

CDialSettingsDlg::CDialSettingsDlg(const std::string& settings, const std::string& prefix,
                                   QWidget* parent)
    : QDialog(parent), settings_(settings), prefix_(prefix) {
    setObjectName(QString::number(ids::DialSettingsDialog));
    setWindowTitle(QStringLiteral("Dial Settings"));
    applyDialogStyle(*this);

    // The port and rate lists are built from kPortCount and kBaudRateTexts, the same counts
    // parseDialSettings limits indices to. Any parsed index therefore selects an existing item.
    QStringList ports;
    for (int i = 0; i < kPortCount; ++i) {
        ports << portName(i);
    }
    QStringList rates;
    for (const char* rate : kBaudRateTexts) {
        rates << QString::fromLatin1(rate);
    }
    port_ = dropDown(ids::DialPort, ports, this);
    baudRate_ = dropDown(ids::DialBaudRate, rates, this);
    dataBits_ = dropDown(ids::DialDataBits, {"5", "6", "7", "8"}, this);
    parity_ = dropDown(ids::DialParity, {"None", "Even", "Odd", "Mark", "Space"}, this);
    stopBits_ = dropDown(ids::DialStopBits, {"1", "1.5", "2"}, this);

    auto* lines = new QGridLayout;
    const std::pair<const char*, QComboBox*> lists[] = {{"&Port:", port_},
                                                        {"&Baud Rate:", baudRate_},
                                                        {"&Data Bits:", dataBits_},
                                                        {"P&arity:", parity_},
                                                        {"&Stop Bits:", stopBits_}};
    int row = 0;
    for (const auto& [text, combo] : lists) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(combo);
        // The accessible name is the label without its mnemonic and its last character: "P&arity:"
        // becomes "Parity".
        combo->setAccessibleName(label->text().remove(QLatin1Char('&')).chopped(1));
        lines->addWidget(label, row, 0);
        lines->addWidget(combo, row, 1);
        ++row;
    }

    auto* flow = new QGroupBox(QStringLiteral("F&low:"), this);
    auto* tty = new QGroupBox(QStringLiteral("TTY Options:"), this);
    auto* control = new QGroupBox(QStringLiteral("Control Options"), this);
    // flags_ must keep the order of the settings string, positions 0 to 7. showChoices and onSave
    // both pair it with the flag fields by position.
    flags_[0] = checkBox(ids::DialFlags[0], "DTR/DSR", flow);
    flags_[1] = checkBox(ids::DialFlags[1], "RTS/CTS", flow);
    flags_[2] = checkBox(ids::DialFlags[2], "XON/XOFF", flow);
    flags_[3] = checkBox(ids::DialFlags[3], "Autowrap", tty);
    flags_[4] = checkBox(ids::DialFlags[4], "New Line", tty);
    flags_[5] = checkBox(ids::DialFlags[5], "Local Echo", tty);
    flags_[6] = checkBox(ids::DialFlags[6], "CN_RECEIVE", control);
    flags_[7] = checkBox(ids::DialFlags[7], "Display Errors", control);
    // Each check box was parented to its group above, so the box goes into the layout of whichever
    // group owns it. Flow gets three boxes, TTY three and Control two.
    for (QGroupBox* group : {flow, tty, control}) {
        auto* layout = new QVBoxLayout(group);
        for (QCheckBox* box : flags_) {
            if (box->parentWidget() == group) {
                layout->addWidget(box);
            }
        }
    }

    prefixEdit_ = new QLineEdit(this);
    prefixEdit_->setObjectName(QString::number(ids::DialPrefix));
    // Typing stops at what a dial can send; a longer prefix kept in an older file is shown whole.
    limitToBytes(prefixEdit_, static_cast<qsizetype>(kDialTextLimit));
    prefixEdit_->setAccessibleName(QStringLiteral("Prefix"));
    auto* telephone = new QGroupBox(QStringLiteral("Telephone:"), this);
    auto* prefixRow = new QHBoxLayout(telephone);
    auto* prefixLabel = new QLabel(QStringLiteral("Prefix:"), telephone);
    prefixLabel->setBuddy(prefixEdit_);
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(prefixEdit_);

    // As the default button, Save also answers Enter. It carries the shared Ok id, not a
    // dialog-specific one.
    auto* save = button(control_ids::Ok, "Save", this);
    save->setDefault(true);
    auto* defaults = button(ids::DialDefaults, "S&et Defaults", this);
    auto* cancel = button(control_ids::Cancel, "Cancel", this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(defaults);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(lines);
    left->addWidget(telephone);
    left->addStretch();
    auto* options = new QVBoxLayout;
    options->addWidget(flow);
    options->addWidget(tty);
    options->addWidget(control);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // Tab follows the layout: the lists, the prefix below them, the options, the buttons.
    QWidget* order[] = {port_,     baudRate_, dataBits_, parity_,   stopBits_, prefixEdit_,
                        flags_[0], flags_[1], flags_[2], flags_[3], flags_[4], flags_[5],
                        flags_[6], flags_[7], save,      defaults,  cancel};
    // Chains each widget to the next in the array. Reordering the array is all it takes to change
    // the tab order.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(save, &QPushButton::clicked, this, &CDialSettingsDlg::onSave);
    connect(defaults, &QPushButton::clicked, this, &CDialSettingsDlg::onSetDefaults);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The widgets start from the stored copies. A malformed string shows its defaults, not an
    // error.
    showChoices(parseDialSettings(settings_), QString::fromStdString(prefix_));
}

// Only fills widgets; settings_ and prefix_ are left alone until onSave.
void CDialSettingsDlg::showChoices(const DialChoices& c, const QString& prefix) {
    const bool flags[8] = {c.dtrDsr,  c.rtsCts,    c.xonXoff,   c.autowrap,
                           c.newLine, c.localEcho, c.cnReceive, c.displayErrors};
    for (int i = 0; i < 8; ++i) {
        flags_[i]->setChecked(flags[i]);
    }
    port_->setCurrentIndex(c.port);
    baudRate_->setCurrentIndex(c.baudRate);
    dataBits_->setCurrentIndex(c.dataBits);
    parity_->setCurrentIndex(c.parity);
    stopBits_->setCurrentIndex(c.stopBits);
    prefixEdit_->setText(prefix);
}

void CDialSettingsDlg::onSetDefaults() {
    // Resets every choice to the default string and empties the prefix. Cancel after this still
    // returns the original values.
    showChoices(parseDialSettings(kDefaultDialSettings), QString());
}

void CDialSettingsDlg::onSave() {
    DialChoices c;
    bool* flags[8] = {&c.dtrDsr,  &c.rtsCts,    &c.xonXoff,   &c.autowrap,
                      &c.newLine, &c.localEcho, &c.cnReceive, &c.displayErrors};
    for (int i = 0; i < 8; ++i) {
        *flags[i] = flags_[i]->isChecked();
    }
    // The combo indices go straight into the choices. Each list's item order matches the index
    // meaning that dialSettingsString writes.
    c.port = port_->currentIndex();
    c.baudRate = baudRate_->currentIndex();
    c.dataBits = dataBits_->currentIndex();
    c.parity = parity_->currentIndex();
    c.stopBits = stopBits_->currentIndex();
    // The string is always written whole, 13 characters. A short or tolerant input read at
    // construction comes back complete and normalised.
    settings_ = dialSettingsString(c);
    prefix_ = prefixEdit_->text().toStdString();
    accept();
}

}  // namespace ledgerly
