#include "store/print_settings_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "platform/field_checks.h"
#include "platform/message_box.h"

namespace ledgerly {

QString PrintSettingsForm::number(float value) {
    return QString::number(static_cast<double>(value));
}

char PrintSettingsForm::optionAt(const std::string& options, std::size_t position) {
    return options.size() > position ? options[position] : '0';
}

PrintSettingsForm::PrintSettingsForm(int id, const QString& title, const std::string& options,
                                     QWidget* parent)
    : QDialog(parent), options_(options), body_(new QWidget(this)) {
    setObjectName(QString::number(id));
    setWindowTitle(title);
    applyDialogStyle(*this);
    new QVBoxLayout(body_);
}

QLineEdit* PrintSettingsForm::numberField(int id, const QString& label, const QString& value,
                                          QWidget* group) {
    QWidget* parent = group != nullptr ? group : body_;
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(QString::number(id));
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    edit->setAccessibleName(label);
    row->addWidget(caption);
    row->addWidget(edit);
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(row);
    numbers_[id] = edit;
    return edit;
}

void PrintSettingsForm::numberGroup(const QString& caption,
                                    const std::vector<NumberField>& fields) {
    auto* box = new QGroupBox(caption, body_);
    new QVBoxLayout(box);
    for (const NumberField& f : fields) {
        numberField(f.id, f.label, f.value, box);
    }
    body_->layout()->addWidget(box);
}

void PrintSettingsForm::radioPair(const QString& group, int first, const QString& firstText,
                                  int second, const QString& secondText, int checked) {
    auto* box = new QGroupBox(group, body_);
    auto* layout = new QHBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    for (const auto& [id, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        auto* radio = new QRadioButton(text, box);
        radio->setObjectName(QString::number(id));
        radio->setChecked(id == checked);
        buttons->addButton(radio, id);
        layout->addWidget(radio);
    }
    body_->layout()->addWidget(box);
}

void PrintSettingsForm::outputChecks(const std::vector<OutputCheck>& checks,
                                     const std::string& fields) {
    auto* box = new QGroupBox(QStringLiteral("Select Output:"), body_);
    auto* layout = new QHBoxLayout(box);
    outputIds_.assign(checks.size(), 0);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const std::size_t at =
            checks[i].position < 0 ? i : static_cast<std::size_t>(checks[i].position);
        auto* check = new QCheckBox(QString::fromLatin1(checks[i].text), box);
        check->setObjectName(QString::number(checks[i].id));
        check->setChecked(fields.size() > at && fields[at] == '1');
        layout->addWidget(check);
        if (at < outputIds_.size()) {
            outputIds_[at] = checks[i].id;
        }
    }
    body_->layout()->addWidget(box);
}

void PrintSettingsForm::finishLayout() {
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(control_ids::name(control_ids::Ok));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body_);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &PrintSettingsForm::onPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QAbstractButton* PrintSettingsForm::button(int id) const {
    return findChild<QAbstractButton*>(QString::number(id));
}

bool PrintSettingsForm::isChecked(int id) const {
    const QAbstractButton* b = button(id);
    return b != nullptr && b->isChecked();
}

std::string PrintSettingsForm::checkedFields() const {
    std::string fields;
    for (int id : outputIds_) {
        fields += isChecked(id) ? '1' : '0';
    }
    return fields;
}

char PrintSettingsForm::alignment(int centerId) const {
    return isChecked(centerId) ? '1' : '0';
}

void PrintSettingsForm::setOption(std::size_t position, char value) {
    if (options_.size() <= position) {
        options_.resize(position + 1, '0');
    }
    options_[position] = value;
}

bool PrintSettingsForm::readFloat(int id, float& value) {
    return passes(readFloatField(numbers_.at(id)->text(), value)) ||
           (numbers_.at(id)->setFocus(), false);
}

bool PrintSettingsForm::readInteger(int id, std::int16_t& value, int min, int max) {
    return passes(readIntegerField(numbers_.at(id)->text(), value, min, max)) ||
           (numbers_.at(id)->setFocus(), false);
}

bool PrintSettingsForm::passes(const QString& failure) {
    if (failure.isEmpty()) {
        return true;
    }
    MessageBox::show(failure, MessageBox::Ok, MessageBox::Warning);
    return false;
}

void PrintSettingsForm::onPrint() {
    if (collect()) {
        accept();
    }
}

}  // namespace ledgerly
