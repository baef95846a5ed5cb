// The Print Selection dialog: layout texts by format, the starting choice and what Print returns.
#include "reminders/reminder_print_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "reminders/reminder_dialog_ids.h"

using namespace ledgerly;
namespace ids = reminder_ids;

namespace {

// Finds a radio button by its object name, which is the decimal text of its id; a wrong id gives a
// null pointer that the caller then dereferences.
QRadioButton* radio(CPrintSelectionDlg& dlg, int id) {
    return dlg.findChild<QRadioButton*>(QString::number(id));
}

// Clicks the push button whose object name is the given text; below, "1" leaves the dialog
// Accepted and "2" leaves it Rejected.
void press(CPrintSelectionDlg& dlg, const char* button) {
    dlg.findChild<QPushButton*>(QLatin1String(button))->click();
}

}  // namespace

TEST(PrintSelectionDlg, LayoutTextsFollowTheFormat) {
    // Row index is the format passed to the constructor (0 to 3); column 0 is the label of the
    // first layout button, column 1 of the second.
    const char* const texts[4][2] = {
        {"Agenda Type", "Screen Type"},
        {"The Week On One Page", "The Week, One Day Per Page"},
        {"The Month On One Page", "The Month, One Week Per Page"},
        {"The Year On One Page", "The Year, One Month Per Page"},
    };
    for (int format = 0; format < 4; ++format) {
        // Only the labels and title are checked here, so the starting layout and small-calendar
        // flag are the same for every format.
        CPrintSelectionDlg dlg(format, ids::FirstLayout, false);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Print Selection"));
        EXPECT_EQ(radio(dlg, ids::FirstLayout)->text(), QLatin1String(texts[format][0]));
        EXPECT_EQ(radio(dlg, ids::SecondLayout)->text(), QLatin1String(texts[format][1]));
    }
}

TEST(PrintSelectionDlg, StartsFromTheChoiceAndPrintReturnsTheCheckedOnes) {
    // Format 1, second layout and small calendars on: both starting choices must show as checked
    // buttons.
    CPrintSelectionDlg dlg(1, ids::SecondLayout, true);
    EXPECT_TRUE(radio(dlg, ids::SecondLayout)->isChecked());
    EXPECT_TRUE(radio(dlg, ids::SmallCalendarsYes)->isChecked());
    // Checking the first layout unchecks the second, so the layout buttons act as one exclusive
    // group.
    radio(dlg, ids::FirstLayout)->setChecked(true);
    radio(dlg, ids::SmallCalendarsNo)->setChecked(true);
    EXPECT_FALSE(radio(dlg, ids::SecondLayout)->isChecked());
    // After accepting, layout() and smallCalendars() report the buttons checked at that moment.
    press(dlg, "1");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.layout(), ids::FirstLayout);
    EXPECT_FALSE(dlg.smallCalendars());

    CPrintSelectionDlg cancelled(2, ids::FirstLayout, false);
    radio(cancelled, ids::SecondLayout)->setChecked(true);
    // Rejecting after a change leaves layout() at the starting choice, not the button checked
    // last.
    press(cancelled, "2");
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.layout(), ids::FirstLayout);
}
