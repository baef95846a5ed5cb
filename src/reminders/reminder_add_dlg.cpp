/*
 * Builds the Add Reminder dialog and moves a ReminderRecord's values in and out of its controls.
 * The constructor creates and fills the lists, ties the To lists to the From lists, and shows the
 * record through shownEntryFields; in Edit mode it also keeps what was shown as the origin. fields
 * gathers the controls into ReminderEntryFields. onAdd checks them with checkReminderEntry and the
 * text's byte limit, then writes text, times, alarm and category into record_ and accepts.
 * onRepeat asks the Repeat dialog for a repeat kind and end, kept beside the record.
 */
#include "reminders/reminder_add_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/byte_limited_edit.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "reminders/reminder_date_lists.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_repeat_dlg.h"
#include "store/field_text.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

// The object name is the numeric control identifier; the accessible name is what a screen reader
// announces.
QComboBox* list(int id, const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    box->setAccessibleName(name);
    return box;
}

// Index layout that showHour and chosenHour rely on: hour index i is hour i + 1 (1 to 12), minute
// index i is i * 5 zero-padded (index 7 shows "35"), and half index 0 is AM, 1 is PM.
void fillTimeLists(QComboBox* hour, QComboBox* minute, QComboBox* half) {
    for (int h = 1; h <= 12; ++h) {
        hour->addItem(QString::number(h));
    }
    for (int m = 0; m < kMinuteSteps; ++m) {
        minute->addItem(QStringLiteral("%1").arg(m * 5, 2, 10, QLatin1Char('0')));
    }
    half->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
}

void showHour(QComboBox* hour, QComboBox* half, const Hour12& h) {
    // Expects h.hour from 1 to 12, so 12 sits at index 11.
    hour->setCurrentIndex(h.hour - 1);
    half->setCurrentIndex(h.pm ? 1 : 0);
}

Hour12 chosenHour(const QComboBox* hour, const QComboBox* half) {
    return Hour12{hour->currentIndex() + 1, half->currentIndex() == 1};
}

}  // namespace

CReminderAddDlg::CReminderAddDlg(const ReminderRecord& record, Mode mode, QWidget* parent)
    : QDialog(parent), record_(record), mode_(mode) {
    setObjectName(QString::number(ids::AddDialog));
    setWindowTitle(QStringLiteral("Add Reminder"));
    applyDialogStyle(*this);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::number(ids::AddText));
    text_->setAccessibleName(QStringLiteral("Reminder"));
    text_->setTabChangesFocus(true);
    // The editor is bound to ReminderRecord::kMaxText bytes; onAdd still checks exceedsByteLimit
    // before storing.
    limitToBytes(text_, static_cast<qsizetype>(ReminderRecord::kMaxText));

    date_ = new DateLists(this);
    fromHour_ = list(ids::FromHour, QStringLiteral("From hour"), this);
    fromMinute_ = list(ids::FromMinute, QStringLiteral("From minute"), this);
    fromHalf_ = list(ids::FromHalfDay, QStringLiteral("From AM or PM"), this);
    toHour_ = list(ids::ToHour, QStringLiteral("To hour"), this);
    toMinute_ = list(ids::ToMinute, QStringLiteral("To minute"), this);
    toHalf_ = list(ids::ToHalfDay, QStringLiteral("To AM or PM"), this);
    fillTimeLists(fromHour_, fromMinute_, fromHalf_);
    fillTimeLists(toHour_, toMinute_, toHalf_);

    category_ = list(ids::Category, QStringLiteral("Category"), this);
    // The category's list position is the value stored in record_.category.
    for (const char* name : kReminderCategories) {
        category_->addItem(QString::fromLatin1(name));
    }
    alarm_ = new QCheckBox(QStringLiteral("Set Alarm"), this);
    alarm_->setObjectName(QString::number(ids::SetAlarm));
    lead_ = new QLineEdit(this);
    lead_->setObjectName(QString::number(ids::Lead));
    lead_->setAccessibleName(QStringLiteral("Minutes beforehand"));
    lead_->setMaxLength(6);

    auto* textGroup = new QGroupBox(QStringLiteral("Reminder:"), this);
    (new QVBoxLayout(textGroup))->addWidget(text_);

    // The doubled ampersand shows a literal "&" in the title instead of a mnemonic.
    auto* dateGroup = new QGroupBox(QStringLiteral("Date && Time:"), this);
    auto* dateGrid = new QGridLayout(dateGroup);
    // DateLists is a QObject, not a widget; its three combo boxes are placed in the grid here.
    dateGrid->addWidget(date_->month(), 0, 0);
    dateGrid->addWidget(date_->day(), 0, 1);
    dateGrid->addWidget(date_->year(), 0, 2);
    dateGrid->addWidget(new QLabel(QStringLiteral("From:"), dateGroup), 1, 0);
    dateGrid->addWidget(fromHour_, 1, 1);
    dateGrid->addWidget(fromMinute_, 1, 2);
    dateGrid->addWidget(fromHalf_, 1, 3);
    dateGrid->addWidget(new QLabel(QStringLiteral("To:"), dateGroup), 2, 0);
    dateGrid->addWidget(toHour_, 2, 1);
    dateGrid->addWidget(toMinute_, 2, 2);
    dateGrid->addWidget(toHalf_, 2, 3);

    auto* categoryGroup = new QGroupBox(QStringLiteral("Category:"), this);
    (new QVBoxLayout(categoryGroup))->addWidget(category_);

    auto* alarmRow = new QHBoxLayout;
    alarmRow->addWidget(alarm_);
    alarmRow->addWidget(new QLabel(QStringLiteral("To go off "), this));
    alarmRow->addWidget(lead_);
    alarmRow->addWidget(new QLabel(QStringLiteral("minutes beforehand"), this));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(ids::Cancel));
    auto* repeat = new QPushButton(QStringLiteral("&Repeat..."), this);
    repeat->setObjectName(QString::number(ids::RepeatButton));
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QString::number(ids::Ok));
    add->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(repeat);
    buttons->addWidget(add);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textGroup);
    layout->addWidget(dateGroup);
    layout->addWidget(categoryGroup);
    layout->addLayout(alarmRow);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CReminderAddDlg::onAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(repeat, &QPushButton::clicked, this, &CReminderAddDlg::onRepeat);
    // The To lists follow the From lists.
    connect(fromHour_, &QComboBox::activated, toHour_, &QComboBox::setCurrentIndex);
    connect(fromHalf_, &QComboBox::activated, toHalf_, &QComboBox::setCurrentIndex);
    connect(fromMinute_, &QComboBox::activated, this,
            [this](int step) { toMinute_->setCurrentIndex(followingMinuteStep(step)); });

    // Stored text is converted to the editor's line form here and back with toStoredLines in
    // onAdd.
    text_->setPlainText(fromStoredLines(record.text));
    const ReminderEntryFields shown =
        shownEntryFields(record.start, record.endMinutes, record.alarm, mode == Mode::Edit);
    date_->setDate(record.start.date);
    showHour(fromHour_, fromHalf_, shown.fromHour);
    showHour(toHour_, toHalf_, shown.toHour);
    fromMinute_->setCurrentIndex(shown.fromMinuteStep);
    toMinute_->setCurrentIndex(shown.toMinuteStep);
    // An out-of-range stored category shows as the nearest one, e.g. -1 as the first and 99 as the
    // last.
    category_->setCurrentIndex(
        std::clamp<int>(record.category, 0, static_cast<int>(kReminderCategories.size()) - 1));
    alarm_->setChecked(shown.alarm);
    lead_->setText(shown.lead);
    // origin_ is handed to checkReminderEntry in onAdd; in Add mode it stays empty and a null
    // pointer is passed.
    if (mode == Mode::Edit) {
        origin_ = ReminderEntryOrigin{shown, record.start, record.endMinutes, record.alarm};
    }
}

ReminderEntryFields CReminderAddDlg::fields() const {
    ReminderEntryFields f;
    f.text = text_->toPlainText();
    const CalendarDate date = date_->date();
    f.year = static_cast<int>(date.year());
    f.month = static_cast<int>(static_cast<unsigned>(date.month()));
    f.day = static_cast<int>(static_cast<unsigned>(date.day()));
    f.fromHour = chosenHour(fromHour_, fromHalf_);
    f.fromMinuteStep = fromMinute_->currentIndex();
    f.toHour = chosenHour(toHour_, toHalf_);
    f.toMinuteStep = toMinute_->currentIndex();
    f.alarm = alarm_->isChecked();
    f.lead = lead_->text();
    return f;
}

void CReminderAddDlg::onAdd() {
    ReminderEntryTimes times;
    // times is read only when the returned message is empty.
    const QString message =
        checkReminderEntry(fields(), localNow(), times, origin_ ? &*origin_ : nullptr);
    if (!message.isEmpty()) {
        MessageBox::show(message, MessageBox::Ok, MessageBox::Information, QString(), this);
        QWidget* focus = text_;
        // The focus target is chosen by the message's opening words: "Please enter" selects the
        // lead, "The ending" goes to the To hour, and anything else to the text. This depends on
        // checkReminderEntry's wording.
        if (message.startsWith(QStringLiteral("Please enter"))) {
            focus = lead_;
            lead_->selectAll();
        } else if (message.startsWith(QStringLiteral("The ending"))) {
            focus = toHour_;
        }
        focus->setFocus();
        return;
    }
    // Runs after the entry check, so an entry problem is reported first.
    if (exceedsByteLimit(text_)) {
        MessageBox::show(
            QStringLiteral("This text is too long for its field. Shorten it and try again."),
            MessageBox::Ok, MessageBox::Information, QString(), this);
        text_->setFocus();
        return;
    }
    record_.text = toStoredLines(text_->toPlainText());
    record_.start = times.start;
    record_.endMinutes = times.endMinutes;
    record_.alarm = times.alarm;
    record_.category = static_cast<std::int16_t>(category_->currentIndex());
    // Every accepted record is marked as having a readable date.
    record_.dateReadable = true;
    accept();
}

void CReminderAddDlg::onRepeat() {
    // The Repeat dialog starts from the controls as they are now, not from record_; cancelling it
    // keeps the previous repeat choice.
    CReminderRepeatDlg dlg(entryStart(fields()), this);
    if (dlg.exec() == QDialog::Accepted) {
        repeatKind_ = dlg.repeatKind();
        repeatUntil_ = dlg.repeatUntil();
    }
}

}  // namespace ledgerly
