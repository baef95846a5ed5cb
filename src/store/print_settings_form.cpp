/*
 * Builds the shared print-settings dialog and reads it back. A derived dialog adds fields, radio
 * pairs and output checks into body_, calls finishLayout last, and implements collect. Controls
 * are found by object name (their id as text), and number fields also through numbers_. The sheet
 * controls keep sheet_ (the chosen stock) in step with the start spin boxes and the per-row field,
 * and showSheet refreshes their captions whenever any of them changes. "Print" accepts only when
 * collect succeeds; "Cancel" rejects, and no path writes a file.
 */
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
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "platform/field_checks.h"
#include "platform/message_box.h"
#include "store/label_stock_dlg.h"

namespace ledgerly {

QString PrintSettingsForm::number(float value) {
    return QString::number(static_cast<double>(value));
}

// A missing character reads as '0', so a short or empty option string acts as all options off.
char PrintSettingsForm::optionAt(const std::string& options, std::size_t position) {
    return options.size() > position ? options[position] : '0';
}

PrintSettingsForm::PrintSettingsForm(int id, const QString& title, const std::string& options,
                                     QWidget* parent)
    : QDialog(parent), options_(options), body_(new QWidget(this)) {
    setObjectName(QString::number(id));
    setWindowTitle(title);
    applyDialogStyle(*this);
    // numberField casts its parent's layout to QVBoxLayout, so body_ must get this layout before
    // any field is added.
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
    // The parent must already have a QVBoxLayout (body_ or a numberGroup box). A repeated id
    // replaces the earlier map entry, but the earlier field stays on screen.
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(row);
    numbers_[id] = edit;
    return edit;
}

void PrintSettingsForm::numberGroup(const QString& caption,
                                    const std::vector<NumberField>& fields) {
    auto* box = new QGroupBox(caption, body_);
    // This vertical layout is what numberField's cast relies on for fields placed in the box.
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
    // The QButtonGroup makes the pair exclusive. When checked matches neither id, neither button
    // starts checked.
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
    // One slot per check box, indexed by its place in the field-selection string. A slot no box
    // claims keeps id 0.
    outputIds_.assign(checks.size(), 0);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const std::size_t at =
            checks[i].position < 0 ? i : static_cast<std::size_t>(checks[i].position);
        auto* check = new QCheckBox(QString::fromLatin1(checks[i].text), box);
        check->setObjectName(QString::number(checks[i].id));
        // A missing character leaves the box unchecked, so fields "1" with three boxes checks only
        // the first.
        check->setChecked(fields.size() > at && fields[at] == '1');
        layout->addWidget(check);
        // A position past the number of boxes is shown but never written back. For example, with
        // three boxes, position 5 is left out of checkedFields.
        if (at < outputIds_.size()) {
            outputIds_[at] = checks[i].id;
        }
    }
    body_->layout()->addWidget(box);
}

// Call this once body_ is complete. It creates the dialog's own layout, places body_ above the
// buttons, and connects Print to collect.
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

// The per-row field, if any, must exist before this call, or its edits will not update the label
// number.
void PrintSettingsForm::sheetControls() {
    auto* box = new QGroupBox(QStringLiteral("Sheet:"), body_);
    auto* layout = new QVBoxLayout(box);
    auto* stockRow = new QHBoxLayout;
    stockCaption_ = new QLabel(box);
    stockCaption_->setObjectName(QString::number(StockCaption));
    stockCaption_->setWordWrap(true);
    auto* stock = new QPushButton(QStringLiteral("Stock..."), box);
    stock->setObjectName(QString::number(StockButton));
    stockRow->addWidget(stockCaption_, 1);
    stockRow->addWidget(stock);
    layout->addLayout(stockRow);

    auto* startRow = new QHBoxLayout;
    const auto spin = [box, startRow](int id, const QString& caption, int value) {
        auto* edit = new QSpinBox(box);
        edit->setObjectName(QString::number(id));
        edit->setRange(1, 999);
        edit->setValue(value);
        edit->setAccessibleName(caption);
        auto* label = new QLabel(caption, box);
        label->setBuddy(edit);
        startRow->addWidget(label);
        startRow->addWidget(edit);
        return edit;
    };
    startRow_ = spin(StartRow, QStringLiteral("Start at Row:"), 1);
    startColumn_ = spin(StartColumn, QStringLiteral("Column:"), 1);
    startLabel_ = new QLabel(box);
    startRow->addWidget(startLabel_, 1);
    layout->addLayout(startRow);
    body_->layout()->addWidget(box);

    connect(stock, &QPushButton::clicked, this, &PrintSettingsForm::chooseStock);
    connect(startRow_, &QSpinBox::valueChanged, this, &PrintSettingsForm::showSheet);
    connect(startColumn_, &QSpinBox::valueChanged, this, &PrintSettingsForm::showSheet);
    // Only dialogs with a per-row field get this connection.
    if (QLineEdit* perRow = numbers_.count(PerRowField) != 0 ? numbers_.at(PerRowField) : nullptr) {
        connect(perRow, &QLineEdit::textChanged, this, &PrintSettingsForm::showSheet);
    }
    // Fills the captions and the row maximum for the sheet as it stands.
    showSheet();
}

LabelSheet PrintSettingsForm::sheet() const {
    // Without sheet controls, the stored start row and column are returned unchanged.
    LabelSheet s = sheet_;
    if (startRow_ != nullptr) {
        s.startRow = static_cast<std::int16_t>(startRow_->value());
        s.startColumn = static_cast<std::int16_t>(startColumn_->value());
    }
    return s;
}

void PrintSettingsForm::setSheet(const LabelSheet& sheet) {
    sheet_ = sheet;
    if (startRow_ != nullptr) {
        // Raises the maximum first, so a start row beyond the old stock's rows is not clamped.
        // showSheet then applies the new sheet's limit.
        startRow_->setMaximum(999);
        startRow_->setValue(sheet.startRow);
        startColumn_->setValue(sheet.startColumn);
    }
    showSheet();
}

void PrintSettingsForm::showSheet() {
    if (stockCaption_ == nullptr) {
        return;
    }
    stockCaption_->setText(
        sheet_.hasStock() ? QStringLiteral("Stock: %1").arg(QString::fromStdString(sheet_.stock))
                          : QStringLiteral("Stock: none (the sizes above)"));
    stockCaption_->setAccessibleName(stockCaption_->text());
    // With a stock, the start row cannot pass its row count (at least 1). Without one, any row up
    // to 999 is allowed.
    startRow_->setMaximum(sheet_.hasStock() ? std::max<int>(1, sheet_.rows) : 999);
    bool ok = false;
    const int perRow = numbers_.count(PerRowField) != 0
                           ? numbers_.at(PerRowField)->text().trimmed().toInt(&ok)
                           : 0;
    // The caption appears only when the per-row field holds a positive integer. It shows one more
    // than the labels that sheet().skipped reports for that width.
    if (ok && perRow > 0) {
        startLabel_->setText(QStringLiteral("(label %1)").arg(sheet().skipped(perRow) + 1));
    } else {
        startLabel_->clear();
    }
}

void PrintSettingsForm::useStock(const std::optional<LabelStock>& stock) {
    // No stock: only the stock-derived sheet values are cleared, and the typed sizes stay as they
    // are.
    if (!stock) {
        sheet_.stock.clear();
        sheet_.paperWidth = sheet_.paperHeight = 0;
        sheet_.rows = 0;
        sheet_.rowStep = 0;
        showSheet();
        return;
    }
    sheet_.useStock(*stock);
    const auto fill = [this](int id, double value) {
        if (numbers_.count(id) != 0) {
            // Six significant digits, so a stock width of 2.625 shows as "2.625".
            numbers_.at(id)->setText(QString::number(value, 'g', 6));
        }
    };
    fill(HeightField, stock->height);
    fill(WidthField, stock->width);
    fill(PerRowField, stock->columns);
    fill(TopField, stock->top);
    fill(LeftField, stock->left);
    // The gap is the horizontal step minus the label width. For example, stepX 2.75 and width
    // 2.625 give 0.125; a single column has no gap.
    fill(GapField, stock->columns > 1 ? stock->stepX - stock->width : 0.0);
    showSheet();
}

void PrintSettingsForm::chooseStock() {
    const QString folder = labelCatalogueFolder();
    // The catalogue is read afresh on every click.
    LabelCatalogue catalogue = readLabelCatalogue(folder);
    if (catalogue.stocks.empty()) {
        MessageBox::show(
            folder.isEmpty() || catalogue.problems.isEmpty()
                ? QStringLiteral("No label stock catalogue is installed. Install the package "
                                 "glabels-data to choose labels by their maker's product code.")
                : QStringLiteral("The label stock catalogue in %1 cannot be read: %2")
                      .arg(folder, catalogue.problems.first()),
            MessageBox::Ok, MessageBox::Warning);
        return;
    }
    // The dialog opens with the current stock's name so it can preselect it. An accepted choice
    // may be empty, which clears the stock.
    LabelStockDlg dialog(std::move(catalogue.stocks), QString::fromStdString(sheet_.stock), this);
    if (dialog.exec() == QDialog::Accepted) {
        useStock(dialog.chosen());
    }
}

QAbstractButton* PrintSettingsForm::button(int id) const {
    // Ids must be unique among the dialog's descendants, because the first widget with that name
    // wins.
    return findChild<QAbstractButton*>(QString::number(id));
}

bool PrintSettingsForm::isChecked(int id) const {
    const QAbstractButton* b = button(id);
    return b != nullptr && b->isChecked();
}

std::string PrintSettingsForm::checkedFields() const {
    std::string fields;
    // Builds one character per slot in position order, e.g. "101" for first and third checked.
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
        // Pads with '0' up to position. For example, "10" with setOption(4, '1') becomes "10001".
        options_.resize(position + 1, '0');
    }
    options_[position] = value;
}

bool PrintSettingsForm::readFloat(int id, float& value) {
    // A failed read shows the message, and the comma expression then focuses the field and yields
    // false. An id absent from numbers_ makes at() throw.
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
    // A false collect leaves the dialog open so the user can correct the field.
    if (collect()) {
        accept();
    }
}

}  // namespace ledgerly
