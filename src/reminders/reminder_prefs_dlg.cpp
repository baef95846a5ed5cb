/*
 * Sets up the Reminder Preferences dialog and copies its state on Save. Start hour, show-times and
 * colours are loaded from the option string and colours passed in. Colour changes go through the
 * process-wide chooser, or the Qt colour dialog when none is set, using the six custom slots. Save
 * converts the hour and AM/PM combos back to a 24-hour start hour and rewrites the option string.
 * Cancel leaves options_ and startHour_ as they were loaded, but a colour already changed with
 * Change Color remains in colors_.
 */
#include "reminders/reminder_prefs_dlg.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/dialog_style.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_entry_rules.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

// ColorRef keeps red in the low byte, green in the next byte and blue in bits 16 to 23; anything
// above bit 23 is ignored.
QColor toQColor(ColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

ColorRef fromQColor(const QColor& c) {
    return rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
               static_cast<unsigned>(c.blue()));
}

// QColorDialog's custom colours are static and shared by every colour dialog in the application.
// They are written before the dialog opens and all 16 are read back after OK; on cancel, custom is
// left unchanged.
bool standardColorDialog(QWidget* owner, CustomColors& custom) {
    for (int i = 0; i < static_cast<int>(custom.size()); ++i) {
        QColorDialog::setCustomColor(i, toQColor(custom[static_cast<std::size_t>(i)]));
    }
    QColorDialog dialog(QColor(0, 0, 0), owner);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    for (int i = 0; i < static_cast<int>(custom.size()); ++i) {
        custom[static_cast<std::size_t>(i)] = fromQColor(QColorDialog::customColor(i));
    }
    return true;
}

// A function-local static, so one chooser serves every dialog in the process; while it is empty,
// onChangeColor uses standardColorDialog.
CReminderPrefsDlg::ColorChooser& colorChooser() {
    static CReminderPrefsDlg::ColorChooser chooser;
    return chooser;
}

}  // namespace

void CReminderPrefsDlg::setColorChooser(ColorChooser chooser) {
    colorChooser() = std::move(chooser);
}

CReminderPrefsDlg::CReminderPrefsDlg(const std::string& options, const ReminderColors& colors,
                                     QWidget* parent)
    : QDialog(parent),
      options_(options),
      startHour_(startHourOf(options)),
      colors_(colors),
      custom_(customColorsFor(colors)) {
    for (ColorRef& c : colors_.value) {
        c = plainColor(c);
    }
    setObjectName(QString::number(ids::PrefsDialog));
    setWindowTitle(QStringLiteral("Reminder Preferences"));
    applyDialogStyle(*this);

    hour_ = new QComboBox(this);
    hour_->setObjectName(QString::number(ids::StartHour));
    hour_->setAccessibleName(QStringLiteral("Start hour"));
    // Item i shows hour i + 1, so a 12-hour value h goes to index h - 1 and onSave adds the 1
    // back.
    for (int h = 1; h <= 12; ++h) {
        hour_->addItem(QString::number(h));
    }
    half_ = new QComboBox(this);
    half_->setObjectName(QString::number(ids::StartHalfDay));
    half_->setAccessibleName(QStringLiteral("Start AM or PM"));
    half_->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    auto* startGroup = new QGroupBox(QStringLiteral("Start Day At:"), this);
    auto* startLayout = new QHBoxLayout(startGroup);
    startLayout->addWidget(hour_);
    startLayout->addWidget(half_);

    auto* showGroup = new QGroupBox(QStringLiteral("Show Time:"), this);
    showYes_ = new QRadioButton(QStringLiteral("Yes"), showGroup);
    showYes_->setObjectName(QString::number(ids::ShowTimeYes));
    showNo_ = new QRadioButton(QStringLiteral("No"), showGroup);
    showNo_->setObjectName(QString::number(ids::ShowTimeNo));
    auto* showLayout = new QHBoxLayout(showGroup);
    showLayout->addWidget(showYes_);
    showLayout->addWidget(showNo_);

    struct Swatch {
        int colour;
        int id;
        const char* label;
    };
    // The grid order here differs from the colour index order. swatches_ is filled by colour
    // index, so paintSwatches gives each box its own colour whatever row it sits in.
    constexpr Swatch kSwatches[] = {
        {ReminderColors::Weekend, ids::WeekendSwatch, "Weekend Color:"},
        {ReminderColors::Today, ids::TodaySwatch, "Today Color:"},
        {ReminderColors::Weekday, ids::WeekdaySwatch, "Weekday Color:"},
        {ReminderColors::HasReminder, ids::HasReminderSwatch, "Has Reminder Color:"},
        {ReminderColors::ToDoNormal, ids::ToDoNormalSwatch, "To Do List Normal Color:"},
        {ReminderColors::ToDoChecked, ids::ToDoCheckedSwatch, "To Do List Check Color:"},
    };
    auto* colourGroup = new QGroupBox(QStringLiteral("Color Selection:"), this);
    auto* colourGrid = new QGridLayout(colourGroup);
    int row = 0;
    for (const Swatch& s : kSwatches) {
        auto* swatch = new QLineEdit(colourGroup);
        swatch->setObjectName(QString::number(s.id));
        // Disabled line edits serve only as colour boxes; the user cannot type into them.
        swatch->setEnabled(false);
        swatch->setFixedWidth(40);
        swatch->setAccessibleName(QString::fromLatin1(s.label));
        swatches_[static_cast<std::size_t>(s.colour)] = swatch;
        colourGrid->addWidget(new QLabel(QString::fromLatin1(s.label), colourGroup), row, 0);
        colourGrid->addWidget(swatch, row, 1);
        ++row;
    }
    auto* change = new QPushButton(QStringLiteral("Change &Color"), colourGroup);
    change->setObjectName(QString::number(ids::ChangeColor));
    colourGrid->addWidget(change, row, 0, 1, 2);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QString::number(ids::Ok));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addWidget(startGroup);
    left->addWidget(showGroup);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(colourGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(change, &QPushButton::clicked, this, &CReminderPrefsDlg::onChangeColor);
    connect(save, &QPushButton::clicked, this, &CReminderPrefsDlg::onSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const Hour12 h = toHour12(startHour_);
    hour_->setCurrentIndex(h.hour - 1);
    half_->setCurrentIndex(h.pm ? 1 : 0);
    (showsTimes(options) ? showYes_ : showNo_)->setChecked(true);
    paintSwatches();
}

void CReminderPrefsDlg::paintSwatches() {
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        QPalette palette = swatches_[i]->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // The Disabled group must be set as well, because these edits are disabled and are
            // drawn with that group's Base colour.
            palette.setColor(group, QPalette::Base, toQColor(colors_.value[i]));
        }
        swatches_[i]->setPalette(palette);
    }
}

void CReminderPrefsDlg::onChangeColor() {
    // The chooser works on a copy, so a cancelled choice leaves custom_ and colors_ untouched.
    CustomColors custom = custom_;
    const bool ok =
        colorChooser() ? colorChooser()(this, custom) : standardColorDialog(this, custom);
    if (!ok) {
        return;
    }
    custom_ = custom;
    // Only custom slots 1 to 6 become the six colours; whatever the user puts in slots 7 to 16 is
    // kept in custom_ for the next open.
    colors_ = colorsFromCustom(custom);
    paintSwatches();
}

void CReminderPrefsDlg::onSave() {
    // Combo index 1 means PM, and the hour index plus 1 is the 12-hour value handed to fromHour12.
    startHour_ = fromHour12(Hour12{hour_->currentIndex() + 1, half_->currentIndex() == 1});
    // Only the hour and show-times positions change; every other position of the option string is
    // kept.
    options_ = optionsWithPreferences(options_, startHour_, showYes_->isChecked());
    accept();
}

}  // namespace ledgerly
