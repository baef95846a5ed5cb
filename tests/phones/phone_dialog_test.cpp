// The record, Find and Preferences dialogs driven headless through their controls.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "phones/phone_entry_dlg.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_prefs_dlg.h"
#include "phones/phone_table.h"
#include "phones/phone_text.h"
#include "platform/message_box.h"
#include "test_env.h"

namespace ledgerly {
namespace {

template <typename W>
W* child(QWidget* parent, int id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Types text character by character, as a keyboard with those letters would.
void typeText(QWidget* edit, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n;
    }
}

class DialogTest : public ::testing::Test {
protected:
    // Clicks button id of dialog while it runs modally (after fill has set its fields); returns
    // the dialog's result, -1 when it stayed open. Message boxes are answered with OK and their
    // texts kept in messages.
    int runAndClick(QDialog& dialog, int id, const std::function<void()>& fill = {}) {
        ScopedMessageAnswer answer(MessageBox::IdOk);
        QTimer::singleShot(0, &dialog, [&] {
            if (fill) {
                fill();
            }
            QPushButton* button = dialog.findChild<QPushButton*>(QString::number(id));
            ASSERT_NE(button, nullptr);
            button->click();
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
    QStringList messages;
};

TEST_F(DialogTest, EntryDialogStopsInputAtTheFieldWidthsAndNeedsOneName) {
    PhoneEntry entry;
    entry.recId = 7;
    CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Add);
    EXPECT_EQ(dlg.windowTitle(), "Add Item To List");
    // All three names empty: the message, and the dialog stays open.
    EXPECT_EQ(runAndClick(dlg, 1013), -1);
    EXPECT_EQ(messages, QStringList{"Insert a First Name, or a Last Name, or a Company Name."});

    QString shownNotes;
    EXPECT_EQ(runAndClick(dlg, 1013,
                          [&] {
                              auto* first = child<QLineEdit>(&dlg, 1010);
                              first->setFocus();
                              QTest::keyClicks(first, QString(40, QChar('x')));
                              child<QPlainTextEdit>(&dlg, 104)->setPlainText("1 Main St\nTown");
                              child<QLineEdit>(&dlg, 107)->setText("555-0100");
                              // 5,000 characters pasted into the notes stop at the width.
                              QApplication::clipboard()->setText(QString(5000, QChar('n')));
                              auto* notes = child<QPlainTextEdit>(&dlg, 1021);
                              notes->setFocus();
                              notes->paste();
                              shownNotes = notes->toPlainText();
                          }),
              QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(child<QLineEdit>(&dlg, 1010)->text(), QString(29, 'x'));
    EXPECT_EQ(dlg.entry().firstName, std::string(29, 'x'));
    EXPECT_EQ(dlg.entry().homeAddress, "1 Main St\r\nTown");
    EXPECT_EQ(dlg.entry().fax, "555-0100");
    // What the dialog showed is what is stored: nothing is cut after it closes.
    EXPECT_EQ(shownNotes, QString(1999, 'n'));
    EXPECT_EQ(dlg.entry().notes, shownNotes.toStdString());
    EXPECT_EQ(dlg.entry().recId, 7);
}

// Names typed in several scripts up to each field's width, stored in a real table, read back and
// shown again unchanged.
TEST_F(DialogTest, NamesOfSeveralScriptsFillTheirFieldsAndComeBackUnchanged) {
    const QString names[] = {
        QStringLiteral("Ännä-Lüdenscheid Müllerstraß"),
        QStringLiteral("Françoise Éléonore"),
        QStringLiteral("Żółć Gęślą Jaźń"),
        QStringLiteral("Αλέξανδρος Παπαδόπουλος"),
        QStringLiteral("Владимир Ёлкин"),
        QStringLiteral("山田太郎株式会社東京"),
        QStringLiteral("Zoë 😀😀😀😀😀😀😀"),
    };
    const std::string dir = test::freshDir("scripts");
    PhoneTable table(dir + "/WORK.DTP");
    for (const QString& name : names) {
        PhoneEntry entry;
        CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Add);
        QString shown[3];
        ASSERT_EQ(runAndClick(dlg, 1013,
                              [&] {
                                  const int ids[] = {1010, 1011, 1019};
                                  for (int i = 0; i < 3; ++i) {
                                      auto* edit = child<QLineEdit>(&dlg, ids[i]);
                                      edit->setFocus();
                                      // Typed character by character, then once more pasted.
                                      typeText(edit, name);
                                      edit->insert(name + name);
                                      shown[i] = edit->text();
                                  }
                              }),
                  QDialog::Accepted)
            << name.toStdString();
        for (const QString& text : shown) {
            const std::string bytes = text.toStdString();
            EXPECT_LE(bytes.size(), CPhoneEntryDlg::kNameLimit) << bytes;
            EXPECT_GT(bytes.size(), CPhoneEntryDlg::kNameLimit - 4) << bytes;
            EXPECT_EQ(QString::fromStdString(bytes), text);  // no half character
        }
        PhoneEntry stored = dlg.entry();
        stored.recId = table.count() + 1;
        ASSERT_TRUE(table.append(stored).ok);
        PhoneEntry back;
        ASSERT_GT(table.findById(back, stored.recId), 0);
        EXPECT_EQ(back.firstName, shown[0].toStdString());
        EXPECT_EQ(back.lastName, shown[1].toStdString());
        EXPECT_EQ(back.company, shown[2].toStdString());

        CPhoneEntryDlg again(back, CPhoneEntryDlg::Mode::Edit);
        EXPECT_EQ(child<QLineEdit>(&again, 1011)->text(), shown[1]);
        ASSERT_EQ(runAndClick(again, 1013), QDialog::Accepted);
        EXPECT_EQ(again.entry(), back);
    }
}

// A value written on Windows can be longer as UTF-8 than its field: it is shown whole, never cut,
// and the dialog asks for it to be shortened.
TEST_F(DialogTest, OverlongValueFromAnOlderFileIsShownWholeAndNotCut) {
    PhoneEntry entry;
    entry.lastName = std::string(29, '\xE9');  // 29 bytes of Windows-1252, 58 as UTF-8
    CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Edit);
    auto* last = child<QLineEdit>(&dlg, 1011);
    EXPECT_EQ(last->text(), QString(29, QChar(0xE9)));
    EXPECT_EQ(runAndClick(dlg, 1013), -1);
    EXPECT_EQ(messages,
              QStringList{"This text is too long for its field. Shorten it and try again."});
    // Typing cannot make it longer; deleting shortens it until it fits.
    EXPECT_EQ(runAndClick(dlg, 1013,
                          [&] {
                              last->setFocus();
                              last->end(false);
                              QTest::keyClicks(last, "x");
                              EXPECT_EQ(last->text().size(), 29);
                              for (int i = 0; i < 15; ++i) {
                                  QTest::keyClick(last, Qt::Key_Backspace);
                              }
                          }),
              QDialog::Accepted);
    EXPECT_EQ(dlg.entry().lastName, QString(14, QChar(0xE9)).toStdString());
}

TEST_F(DialogTest, EntryDialogEditStartsWithValuesAndKeepsThemExactly) {
    PhoneEntry entry;
    entry.firstName = "Zoë\t\"Q\"";
    entry.lastName = "O'Brien";
    entry.company = "日本語";
    entry.homeAddress = "a\r\nb";
    entry.notes = std::string(1999, 'z');
    CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Edit);
    EXPECT_EQ(child<QPlainTextEdit>(&dlg, 104)->toPlainText(), "a\nb");
    EXPECT_EQ(runAndClick(dlg, 1013), QDialog::Accepted);
    EXPECT_EQ(dlg.entry(), entry);

    CPhoneEntryDlg add(entry, CPhoneEntryDlg::Mode::Add);
    EXPECT_TRUE(child<QLineEdit>(&add, 1011)->text().isEmpty());
}

TEST(PhoneText, JoinsLinesWithCrLfAndReadsForeignBytes) {
    EXPECT_EQ(toStoredLines("a\nb"), "a\r\nb");
    EXPECT_EQ(fromStoredLines("a\r\nb"), "a\nb");
    EXPECT_EQ(fromStored("caf\xe9 \x93q\x94"), QString::fromUtf8("café “q”"));
}

TEST_F(DialogTest, FindStoresSettingsAndBuildsTheQuery) {
    PhoneFindSettings settings;
    settings.text = "old";
    CPhoneFindDlg dlg(settings);
    EXPECT_EQ(dlg.windowTitle(), "Find Item(s) in List");
    EXPECT_TRUE(child<QCheckBox>(&dlg, 1010)->isChecked());
    EXPECT_EQ(child<QLineEdit>(&dlg, 1043)->selectedText(), "old");

    // Empty text: nothing happens.
    EXPECT_EQ(runAndClick(dlg, 1, [&] { child<QLineEdit>(&dlg, 1043)->clear(); }), -1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(settings.text, "old");

    // No field: the message; text and options are already stored.
    EXPECT_EQ(runAndClick(dlg, 1,
                          [&] {
                              child<QLineEdit>(&dlg, 1043)->setText("smith");
                              child<QCheckBox>(&dlg, 1010)->setChecked(false);
                              child<QCheckBox>(&dlg, 1042)->setChecked(true);
                          }),
              -1);
    EXPECT_EQ(messages, QStringList{"Select a search field and try again."});
    EXPECT_EQ(settings.text, "smith");
    EXPECT_TRUE(settings.matchCase);
    EXPECT_TRUE(settings.query.empty());

    EXPECT_EQ(runAndClick(dlg, 1,
                          [&] {
                              child<QCheckBox>(&dlg, 1042)->setChecked(false);
                              child<QCheckBox>(&dlg, 1011)->setChecked(true);
                              child<QCheckBox>(&dlg, 1019)->setChecked(true);
                          }),
              QDialog::Accepted);
    EXPECT_EQ(settings.query, "'SMITH'  $ UPPER(LNAME) .OR. 'SMITH'  $ UPPER(COMPANY)");
    EXPECT_EQ(settings.fields, "0110000");

    // The search text stops at the widest field searched, the notes.
    auto* text = child<QLineEdit>(&dlg, 1043);
    text->selectAll();
    text->insert(QString(1500, QChar(0x00FC)));  // ü, two bytes
    EXPECT_EQ(text->text().toUtf8().size(), 1998);
    EXPECT_EQ(settings.text, "smith");
}

TEST_F(DialogTest, PreferencesSetOrderAndDirection) {
    CPhonePrefsDlg dlg("0100000000");
    EXPECT_TRUE(child<QRadioButton>(&dlg, 1052)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&dlg, 1050)->isChecked());
    EXPECT_EQ(runAndClick(dlg, 1,
                          [&] {
                              child<QRadioButton>(&dlg, 1055)->click();
                              child<QRadioButton>(&dlg, 1051)->click();
                          }),
              QDialog::Accepted);
    EXPECT_EQ(dlg.options(), "3000000000");
    EXPECT_FALSE(child<QRadioButton>(&dlg, 1052)->isChecked());

    // An order outside "0" to "3" checks no order button and stays as it was.
    CPhonePrefsDlg other("7000000000");
    for (int id = 1052; id <= 1055; ++id) {
        EXPECT_FALSE(child<QRadioButton>(&other, id)->isChecked());
    }
    EXPECT_TRUE(child<QRadioButton>(&other, 1051)->isChecked());
    EXPECT_EQ(runAndClick(other, 1), QDialog::Accepted);
    EXPECT_EQ(other.options(), "7000000000");
}

}  // namespace
}  // namespace ledgerly
