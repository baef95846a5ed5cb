#pragma once
// The Reminder Preferences dialog (123): the day layout's start hour, whether the reminders list
// shows times, and the six colours, edited as the colour dialog's custom colours. It returns the
// option string and the colours; the view stores them.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "reminders/reminder_prefs.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ledgerly {

class CReminderPrefsDlg : public QDialog {
    Q_OBJECT
public:
    CReminderPrefsDlg(const std::string& options, const ReminderColors& colors,
                      QWidget* parent = nullptr);

    const std::string& options() const { return options_; }
    int startHour() const { return startHour_; }
    const ReminderColors& colors() const { return colors_; }

    // The standard colour dialog, started on black with the custom colours; true on OK with the
    // custom colours as the user left them. Tests put a chooser of their own in its place (an
    // empty function restores the dialog).
    using ColorChooser = std::function<bool(QWidget* owner, CustomColors& custom)>;
    static void setColorChooser(ColorChooser chooser);

private:
    void onChangeColor();
    void onSave();
    void paintSwatches();

    std::string options_;
    int startHour_;
    ReminderColors colors_;
    CustomColors custom_;
    QComboBox* hour_;
    QComboBox* half_;
    QRadioButton* showYes_;
    QRadioButton* showNo_;
    std::array<QLineEdit*, ReminderColors::Count> swatches_{};
};

}  // namespace ledgerly
