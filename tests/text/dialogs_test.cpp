// The page set-up and tab stop dialogs, driven headless.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "text/page_setup_dlg.h"
#include "text/set_tab_stops_dlg.h"

using namespace ledgerly;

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
            EXPECT_EQ(dialog.values(), before);
        }
    }
}

TEST(SetTabStops, AcceptsOneToSixteenAndKeepsTheDialogOpenOtherwise) {
    QStringList messages;
    CSetTabStops::messageHook() = [&](QWidget*, const QString& text) { messages << text; };
    struct Case {
        QString typed;
        bool accepted;
    };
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
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.characters(), c.typed.toInt());
        } else if (c.typed != "abc") {
            EXPECT_EQ(messages, QStringList{"Please enter an integer between 1 and 16."});
        }
    }
}
