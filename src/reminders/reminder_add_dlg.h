#pragma once
// The Add Reminder dialog (125): text, date, From and To times, category, alarm lead, and a
// repeat asked through the Repeat Reminder dialog. It returns the reminder's values and touches
// no file; the view stores them.
#include <QDialog>
#include <optional>

#include "reminders/reminder_entry_rules.h"
#include "reminders/reminder_record.h"
#include "reminders/reminder_repeat.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ledgerly {

class DateLists;

class CReminderAddDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // The lists start from the record's text, start, end, alarm and category. Adding offers a
    // lead of 0; editing shows the record's own end and lead, and what is confirmed unchanged
    // is written back as it was read.
    CReminderAddDlg(const ReminderRecord& record, Mode mode, QWidget* parent = nullptr);

    // The record as confirmed with "&Add": text, start, end, alarm and category; the identifier
    // as given.
    const ReminderRecord& record() const { return record_; }
    RepeatKind repeatKind() const { return repeatKind_; }
    const DateTime& repeatUntil() const { return repeatUntil_; }
    Mode mode() const { return mode_; }

    // What the controls hold now, as "&Add" reads them.
    ReminderEntryFields fields() const;

private:
    void onAdd();
    void onRepeat();

    ReminderRecord record_;
    Mode mode_;
    std::optional<ReminderEntryOrigin> origin_;  // in Edit: what the dialog opened on
    RepeatKind repeatKind_ = RepeatKind::None;
    DateTime repeatUntil_;

    QPlainTextEdit* text_;
    DateLists* date_;
    QComboBox* fromHour_;
    QComboBox* fromMinute_;
    QComboBox* fromHalf_;
    QComboBox* toHour_;
    QComboBox* toMinute_;
    QComboBox* toHalf_;
    QComboBox* category_;
    QCheckBox* alarm_;
    QLineEdit* lead_;
};

}  // namespace ledgerly
