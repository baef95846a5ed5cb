// The diskette-label dialog driven headless through its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "glossary/diskette_labels_dlg.h"
#include "platform/message_box.h"

namespace ledgerly {
namespace {

// Drives the diskette-label dialog without a user: controls are found by object names that are
// their numeric ids, a zero-delay timer fills them in and clicks Print once exec's event loop
// runs, and message boxes are answered OK and recorded. One test covers how the header and option
// string set the controls, the order in which Print reports bad input, and what an accepted dialog
// writes back. The other checks the tab order and which group holds each size field.
template <typename W>
W* child(QWidget* parent, int id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Clicks "Print" while the dialog runs (after fill has set its controls); returns the result,
// -1 when it stayed open, and the messages shown.
int print(CDisketteLabelsDlg& dialog, const std::function<void()>& fill, QStringList& messages) {
    // Every message box during the run is answered OK and its text kept, so a validation message
    // cannot block the headless exec.
    ScopedMessageAnswer answer(MessageBox::IdOk);
    // A zero delay runs the lambda only after exec has started its event loop, so the dialog is
    // showing when the controls are filled and Print is clicked.
    QTimer::singleShot(0, &dialog, [&] {
        fill();
        child<QPushButton>(&dialog, 1)->click();
        // Still visible after the click means Print refused the input; done(-1) ends exec so the
        // test does not hang and can tell this result from Accepted.
        if (dialog.isVisible()) {
            dialog.done(-1);
        }
    });
    const int result = dialog.exec();
    messages.clear();
    for (const auto& request : answer.asked()) {
        messages << request.text;
    }
    return result;
}

TEST(DisketteLabelsDialog, OpensFromTheSettingsAndChecksInOrder) {
    GlossaryDocHeader header;
    header.labelOutput = GlossaryDocHeader::kSelectedItem;
    // The four characters are the check states of 1036, 1087, 1016 and 1008 in that order, as the
    // checks below and the later "1011" show.
    header.labelFields = "1010";
    {
        CDisketteLabelsDlg dlg(header, "0100000000");
        EXPECT_EQ(dlg.windowTitle(), "Diskette Labels");
        EXPECT_TRUE(child<QRadioButton>(&dlg, 1055)->isChecked());
        EXPECT_TRUE(child<QRadioButton>(&dlg, 1058)->isChecked());  // "Left" from '0'
        EXPECT_TRUE(child<QCheckBox>(&dlg, 1036)->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&dlg, 1087)->isChecked());
        EXPECT_TRUE(child<QCheckBox>(&dlg, 1016)->isChecked());
        EXPECT_EQ(child<QLineEdit>(&dlg, 1049)->text(), "2.5");
    }
    struct Case {
        std::function<void(CDisketteLabelsDlg&)> fill;
        const char* message;
    };
    auto set = [](CDisketteLabelsDlg& d, int id, const char* text) {
        child<QLineEdit>(&d, id)->setText(QString::fromLatin1(text));
    };
    auto uncheckAll = [](CDisketteLabelsDlg& d) {
        for (int id : {1036, 1087, 1016, 1008}) {
            child<QCheckBox>(&d, id)->setChecked(false);
        }
    };
    // Each case sets the bad value that should be reported and, in the first three, a second bad
    // value for a later check, so the single message shows the order: fields, then width (1049),
    // height (1020) and labels per row (1050).
    const Case cases[] = {
        // No field comes before every size.
        {[&](CDisketteLabelsDlg& d) {
             uncheckAll(d);
             set(d, 1049, "0");
         },
         "Select at least one field."},
        {[&](CDisketteLabelsDlg& d) {
             set(d, 1049, "-1");
             set(d, 1020, "0");
         },
         "Invalid width value."},
        {[&](CDisketteLabelsDlg& d) {
             set(d, 1020, "0");
             set(d, 1050, "0");
         },
         "Invalid height value."},
        {[&](CDisketteLabelsDlg& d) { set(d, 1050, "0"); },
         "Invalid number of label per rows value."},
        {[&](CDisketteLabelsDlg& d) { set(d, 1021, "half"); }, "Please enter a number."},
    };
    QStringList messages;
    for (const Case& c : cases) {
        // A fresh dialog per case, so values set by one case never reach the next.
        CDisketteLabelsDlg dlg(header, "0100000000");
        EXPECT_EQ(print(
                      dlg, [&] { c.fill(dlg); }, messages),
                  -1)
            << c.message;
        // Exactly one message per case, so no later check runs after the first failure.
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
    }

    CDisketteLabelsDlg dlg(header, "0100000000");
    ASSERT_EQ(print(
                  dlg,
                  [&] {
                      set(dlg, 1050, "2");
                      set(dlg, 1052, "0.25");
                      // After these, the output becomes the entire list and the option string's
                      // third character goes from 0 to 1, as the checks after exec show.
                      child<QRadioButton>(&dlg, 1056)->setChecked(true);
                      child<QRadioButton>(&dlg, 1057)->setChecked(true);
                      child<QCheckBox>(&dlg, 1008)->setChecked(true);
                  },
                  messages),
              QDialog::Accepted);
    EXPECT_EQ(dlg.header().labelsPerRow, 2);
    // 0.25 is exact in binary, so comparing the float with EXPECT_EQ is sound.
    EXPECT_EQ(dlg.header().labelGap, 0.25f);
    EXPECT_EQ(dlg.header().labelOutput, GlossaryDocHeader::kEntireList);
    EXPECT_EQ(dlg.header().labelFields, "1011");
    EXPECT_EQ(dlg.options(), "0110000000");
}

TEST(DisketteLabelsDialog, TabOrderFollowsTheDialogLayout) {
    GlossaryDocHeader header;
    CDisketteLabelsDlg dlg(header, "0100000000");
    const QList<int> layout = {1020, 1049, 1050, 1021, 1051, 1052, 1036, 1016,
                               1087, 1008, 1055, 1056, 1057, 1058, 1,    2};
    QList<int> chain;
    // Walks the focus chain from the widget after the dialog until it wraps back to the dialog,
    // keeping only numbered controls that take tab focus and appear in the layout list, so other
    // widgets do not count.
    for (QWidget* w = dlg.nextInFocusChain(); w != &dlg; w = w->nextInFocusChain()) {
        bool isId = false;
        const int id = w->objectName().toInt(&isId);
        if (isId && (w->focusPolicy() & Qt::TabFocus) != 0 && layout.contains(id)) {
            chain << id;
        }
    }
    EXPECT_EQ(chain, layout);
    // The sizes sit in their two groups.
    for (int id : {1020, 1049, 1050}) {
        // The parent's "title" property names the group box that holds each size field.
        EXPECT_EQ(child<QLineEdit>(&dlg, id)->parentWidget()->property("title").toString(),
                  "Define Labels (in inches):");
    }
    for (int id : {1021, 1051, 1052}) {
        EXPECT_EQ(child<QLineEdit>(&dlg, id)->parentWidget()->property("title").toString(),
                  "Define Margins (in inches):");
    }
}

}  // namespace
}  // namespace ledgerly
