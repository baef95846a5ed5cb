/*
 * Builds the Repeat Reminder dialog from three groups. The first is the frequency radios. The
 * second is a By Day / By Weekday choice, shown only for monthly and yearly. The third is month,
 * day and year lists for the end date. onKindChosen keeps the second group in step with the
 * frequency. onRepeat turns the two choices into a RepeatKind number and the lists into the until
 * date, then accepts. Callers read repeatKind and repeatUntil afterwards. If the dialog is
 * cancelled, kind_ stays None and until_ keeps the constructor's value.
 */
#include "reminders/reminder_repeat_dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/dialog_style.h"
#include "reminders/reminder_date_lists.h"
#include "reminders/reminder_dialog_ids.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

// The object name carries the dialog id as text.
QRadioButton* radio(int id, const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

CReminderRepeatDlg::CReminderRepeatDlg(const DateTime& until, QWidget* parent)
    : QDialog(parent), until_(until) {
    setObjectName(QString::number(ids::RepeatDialog));
    setWindowTitle(QStringLiteral("Repeat Reminder"));
    applyDialogStyle(*this);

    auto* repeatGroup = new QGroupBox(QStringLiteral("Repeat:"), this);
    // The four frequency buttons share repeatGroup as parent, so Qt's auto-exclusivity lets only
    // one be checked. byDay_ and byWeekday_ form a separate exclusive pair under selectGroup.
    daily_ = radio(ids::Daily, QStringLiteral("Daily"), repeatGroup);
    weekly_ = radio(ids::Weekly, QStringLiteral("Weekly"), repeatGroup);
    monthly_ = radio(ids::Monthly, QStringLiteral("Monthly"), repeatGroup);
    yearly_ = radio(ids::Yearly, QStringLiteral("Yearly"), repeatGroup);
    auto* repeatLayout = new QVBoxLayout(repeatGroup);
    for (QRadioButton* b : {daily_, weekly_, monthly_, yearly_}) {
        repeatLayout->addWidget(b);
        // toggled fires for the button turned off as well as the one turned on. Only the "on"
        // signal acts, so onKindChosen runs once per change.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                onKindChosen();
            }
        });
    }

    auto* selectGroup = new QGroupBox(QStringLiteral("Select:"), this);
    byDay_ = radio(ids::ByDay, QStringLiteral("By Day"), selectGroup);
    byWeekday_ = radio(ids::ByWeekday, QStringLiteral("By Weekday"), selectGroup);
    auto* selectLayout = new QVBoxLayout(selectGroup);
    selectLayout->addWidget(byDay_);
    selectLayout->addWidget(byWeekday_);

    auto* untilGroup = new QGroupBox(QStringLiteral("Repeat Until:"), this);
    date_ = new DateLists(untilGroup);
    auto* untilLayout = new QHBoxLayout(untilGroup);
    untilLayout->addWidget(date_->month());
    untilLayout->addWidget(date_->day());
    untilLayout->addWidget(date_->year());

    auto* repeat = new QPushButton(QStringLiteral("Repeat"), this);
    repeat->setObjectName(QString::number(ids::Ok));
    repeat->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(repeat);
    buttons->addWidget(cancel);

    auto* choices = new QHBoxLayout;
    choices->addWidget(repeatGroup);
    choices->addWidget(selectGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(untilGroup);
    layout->addLayout(buttons);

    connect(repeat, &QPushButton::clicked, this, &CReminderRepeatDlg::onRepeat);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This runs after the connections, so checking Daily already calls onKindChosen. The starting
    // state is Daily, with By Day preselected and both select buttons hidden; the group box itself
    // stays visible.
    daily_->setChecked(true);
    byDay_->setChecked(true);
    byDay_->hide();
    byWeekday_->hide();
    date_->setDate(until.date);
}

void CReminderRepeatDlg::onKindChosen() {
    const bool monthOrYear = monthly_->isChecked() || yearly_->isChecked();
    if (monthOrYear) {
        // Every switch to monthly or yearly resets the choice to By Day.
        byDay_->setChecked(true);
    }
    byDay_->setVisible(monthOrYear);
    byWeekday_->setVisible(monthOrYear);
}

void CReminderRepeatDlg::onRepeat() {
    // The numbers follow RepeatKind: Daily 0, Weekly 1, Monthly by day 2, Yearly by day 4.
    int kind = 0;
    if (weekly_->isChecked()) {
        kind = 1;
    } else if (monthly_->isChecked()) {
        kind = 2;
    } else if (yearly_->isChecked()) {
        kind = 4;
    }
    // By weekday is the next number up, so Yearly plus By Weekday gives 4 + 1 = 5,
    // YearlyByWeekday. The kind test stops a By Weekday choice left checked and hidden from
    // altering daily or weekly.
    if ((kind == 2 || kind == 4) && byWeekday_->isChecked()) {
        ++kind;
    }
    kind_ = repeatKindFromInt(kind);
    // Only the date comes from the lists; the time of day handed to the constructor is kept.
    until_ = DateTime{date_->date(), until_.minutes};
    accept();
}

}  // namespace ledgerly
