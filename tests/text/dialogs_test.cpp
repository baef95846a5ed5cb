// The page set-up and tab stop dialogs, driven headless.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/profile_file.h"
#include "text/page_setup_dlg.h"
#include "text/set_tab_stops_dlg.h"

using namespace ledgerly;

// Runs twice, each time on a fresh dialog built from default values: it edits the header (1002)
// and footer (1003), checks 1005, then presses 1 (OK) or 2 (Cancel). With OK, checking 1005 shows
// up as headerTime 1 while footerTime stays 0.
TEST(PageSetupDlg, OkCopiesTheControlsBackAndCancelKeepsTheValues) {
    const PageSetupValues before;
    for (bool ok : {true, false}) {
        CPageSetupDlg dialog(before);
        auto* header = dialog.findChild<QLineEdit*>("1002");
        auto* footer = dialog.findChild<QLineEdit*>("1003");
        ASSERT_TRUE(header && footer);
        EXPECT_EQ(header->text(), "File: &f");
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("1004")->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("1006")->isChecked());
        header->setText("Notes &p");
        footer->clear();
        dialog.findChild<QRadioButton*>("1005")->setChecked(true);
        dialog.findChild<QPushButton*>(ok ? "1" : "2")->click();
        if (ok) {
            EXPECT_EQ(dialog.values().header, "Notes &p");
            EXPECT_EQ(dialog.values().footer, "");
            EXPECT_EQ(dialog.values().headerTime, 1);
            EXPECT_EQ(dialog.values().footerTime, 0);
        } else {
            // Cancel hands back the starting values even though the controls were changed.
            EXPECT_EQ(dialog.values(), before);
        }
    }
}

// The texts are kept in the settings file: the edits stop where a stored value ends, so what OK
// hands back is what a later start reads.
TEST(PageSetupDlg, TextsStopAtWhatTheSettingsFileKeeps) {
    CPageSetupDlg dialog{PageSetupValues{}};
    for (const char* id : {"1002", "1003"}) {
        auto* edit = dialog.findChild<QLineEdit*>(id);
        edit->selectAll();
        // Of the 300 letters inserted, the edit keeps 129, which is 258 bytes of UTF-8.
        edit->insert(QString(300, QChar(0x00E9)));  // é, two bytes
        EXPECT_EQ(edit->text(), QString(129, QChar(0x00E9))) << id;
    }
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.values().header.toUtf8().size(), 258);
    // cutToBytes returning the footer unchanged means the footer already fits what the settings
    // file keeps.
    EXPECT_EQ(ProfileFile::cutToBytes(dialog.values().footer, ProfileFile::MaxTextBytes),
              dialog.values().footer);
}

TEST(SetTabStops, AcceptsOneToSixteenAndKeepsTheDialogOpenOtherwise) {
    QStringList messages;
    // The hook collects the messages in the list, so no message box is shown.
    CSetTabStops::messageHook() = [&](QWidget*, const QString& text) { messages << text; };
    struct Case {
        QString typed;
        bool accepted;
    };
    // Both ends of the range, one step past each end, a negative number, and text that is not a
    // number at all.
    for (const Case& c : {Case{"4", true}, Case{"1", true}, Case{"16", true}, Case{"0", false},
                          Case{"17", false}, Case{"-3", false}, Case{"abc", false}}) {
        messages.clear();
        CSetTabStops dialog(8);
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>("1004");
        EXPECT_EQ(edit->text(), "8");
        edit->setText(c.typed);
        dialog.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        // A refused value leaves the dialog on screen with no Accepted result, so the value can be
        // typed again.
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.characters(), c.typed.toInt());
        } else if (c.typed != "abc") {
            EXPECT_EQ(messages, QStringList{"Please enter an integer between 1 and 16."});
        }
    }
}
