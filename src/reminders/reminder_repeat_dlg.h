#pragma once
// The Repeat Reminder dialog (129): the repeat kind and the date to repeat until. It returns
// them; the occurrences are made by the view when the reminder is stored.
#include <QDialog>

#include "reminders/reminder_repeat.h"

class QRadioButton;

namespace ledgerly {

class DateLists;

class CReminderRepeatDlg : public QDialog {
    Q_OBJECT
public:
    // The until lists start on until's date; its time of day is kept for the result.
    explicit CReminderRepeatDlg(const DateTime& until, QWidget* parent = nullptr);

    RepeatKind repeatKind() const { return kind_; }
    const DateTime& repeatUntil() const { return until_; }

private:
    void onKindChosen();
    void onRepeat();

    DateTime until_;
    RepeatKind kind_ = RepeatKind::None;
    QRadioButton* daily_;
    QRadioButton* weekly_;
    QRadioButton* monthly_;
    QRadioButton* yearly_;
    QRadioButton* byDay_;
    QRadioButton* byWeekday_;
    DateLists* date_;
};

}  // namespace ledgerly
