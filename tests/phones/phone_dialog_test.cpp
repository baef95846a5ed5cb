// The record, Find and Preferences dialogs driven headless through their controls.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "phones/dial_settings_dlg.h"
#include "phones/envelopes_dlg.h"
#include "phones/labels_dlg.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_prefs_dlg.h"
#include "phones/phone_print_checks.h"
#include "phones/phone_table.h"
#include "phones/rolodex_dlg.h"
#include "platform/message_box.h"
#include "store/field_text.h"
#include "test_env.h"

namespace ledgerly {
namespace {

// Tests drive the phone dialogs headless through their controls, each found by its numeric object
// name with child, which also flags a missing control. A test builds a dialog and hands it to
// runAndClick, which queues one callback to fill controls and click a button once the modal loop
// runs, ends the dialog with -1 if it stayed open, answers every message box with OK and keeps the
// texts in messages. The checks cover field widths counted in UTF-8 bytes, CR LF line breaks in
// stored text, option and dial-settings strings, the Find query, print-setting checks, tab order
// and layout.
template <typename W>
W* child(QWidget* parent, int id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Types text character by character, as a keyboard with those letters would.
void typeText(QWidget* edit, const QString& text) {
    // The index advances by one or two code units, so each character, even one above U+FFFF, goes
    // out as one key event and never as a lone surrogate half.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate starts a pair, so a character such as 😀 takes two QChars and is sent as
        // both together.
        const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
        // Key_unknown with the text means the widget gets the characters themselves and no named
        // key, as a keyboard layout that has those letters would deliver them.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n;
    }
}

// Fixture whose runAndClick leaves in messages the message-box texts of its most recent run only.
class DialogTest : public ::testing::Test {
protected:
    // Clicks button id of dialog while it runs modally (after fill has set its fields); returns
    // the dialog's result, -1 when it stayed open. Message boxes are answered with OK and their
    // texts kept in messages.
    int runAndClick(QDialog& dialog, int id, const std::function<void()>& fill = {}) {
        // Kept alive for the whole exec, so a message box raised by the click is answered with OK
        // at once and the modal loop is never blocked.
        ScopedMessageAnswer answer(MessageBox::IdOk);
        // A zero timer fires only after exec has started its event loop, so fill and the click act
        // on the shown, modal dialog; with the dialog as context the callback is dropped if the
        // dialog is gone first.
        QTimer::singleShot(0, &dialog, [&] {
            if (fill) {
                fill();
            }
            QPushButton* button = dialog.findChild<QPushButton*>(QString::number(id));
            ASSERT_NE(button, nullptr);
            button->click();
            // The click's handler left the dialog open, for example after refusing the input;
            // done(-1) ends exec, and -1 cannot be mistaken for Accepted (1) or Rejected (0).
            if (dialog.isVisible()) {
                dialog.done(-1);
            }
        });
        const int result = dialog.exec();
        // Cleared only after exec returns, so texts from an earlier run never mix with this one's.
        messages.clear();
        for (const auto& request : answer.asked()) {
            messages << request.text;
        }
        return result;
    }
    QStringList messages;
};

// Button 1013 is the entry dialog's accepting button; 1010, 1011 and 1019 are the first name, last
// name and company fields.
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
                              // Forty characters are typed but the field takes only 29, as checked
                              // after the dialog closes.
                              QTest::keyClicks(first, QString(40, QChar('x')));
                              // Entered with LF; the stored address has CR LF between its lines.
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
    // The recId given to the dialog comes back untouched in the entry it builds.
    EXPECT_EQ(dlg.entry().recId, 7);
}

// Names typed in several scripts up to each field's width, stored in a real table, read back and
// shown again unchanged.
TEST_F(DialogTest, NamesOfSeveralScriptsFillTheirFieldsAndComeBackUnchanged) {
    // The names use characters of one to four UTF-8 bytes, so for some scripts the byte limit
    // falls in the middle of a character.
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
                                      // After typing, the doubled name is inserted as well, so
                                      // every field is overfilled and its limit is reached
                                      // whatever the script.
                                      edit->insert(name + name);
                                      shown[i] = edit->text();
                                  }
                              }),
                  QDialog::Accepted)
            << name.toStdString();
        for (const QString& text : shown) {
            const std::string bytes = text.toStdString();
            // The limit counts UTF-8 bytes, not characters; a cut made only between whole
            // characters leaves at most three bytes unused, since no character takes more than
            // four.
            EXPECT_LE(bytes.size(), CPhoneEntryDlg::kNameLimit) << bytes;
            EXPECT_GT(bytes.size(), CPhoneEntryDlg::kNameLimit - 4) << bytes;
            // A round trip through UTF-8 that gives back the same text shows no split surrogate
            // pair or partial byte sequence was kept.
            EXPECT_EQ(QString::fromStdString(bytes), text);  // no half character
        }
        PhoneEntry stored = dlg.entry();
        // Each entry takes the next recId after the table's count, so findById finds exactly this
        // one.
        stored.recId = table.count() + 1;
        ASSERT_TRUE(table.append(stored).ok());
        PhoneEntry back;
        ASSERT_GT(table.findById(back, stored.recId), 0);
        EXPECT_EQ(back.firstName, shown[0].toStdString());
        EXPECT_EQ(back.lastName, shown[1].toStdString());
        EXPECT_EQ(back.company, shown[2].toStdString());

        // Edit mode starts from the stored values; accepting it unchanged must give back an entry
        // equal to the one read from the table.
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
    // The bytes 0xE9 are not valid UTF-8, so they are read as Windows-1252 é; each becomes two
    // bytes as UTF-8, 58 in all, beyond the field.
    entry.lastName = std::string(29, '\xE9');  // 29 bytes of Windows-1252, 58 as UTF-8
    CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Edit);
    auto* last = child<QLineEdit>(&dlg, 1011);
    EXPECT_EQ(last->text(), QString(29, QChar(0xE9)));
    // The value is shown whole but refused on accept, with the message asking for it to be
    // shortened.
    EXPECT_EQ(runAndClick(dlg, 1013), -1);
    EXPECT_EQ(messages,
              QStringList{"This text is too long for its field. Shorten it and try again."});
    // Typing cannot make it longer; deleting shortens it until it fits.
    EXPECT_EQ(runAndClick(dlg, 1013,
                          [&] {
                              last->setFocus();
                              // Moves the cursor to the end without selecting, so the typed "x"
                              // would be appended and not replace anything.
                              last->end(false);
                              QTest::keyClicks(last, "x");
                              // Still 29 characters: a field already over its limit takes no more
                              // input.
                              EXPECT_EQ(last->text().size(), 29);
                              // Fifteen backspaces leave 14 é, 28 bytes as UTF-8, which the
                              // 29-byte first name of the earlier test shows is within the limit.
                              for (int i = 0; i < 15; ++i) {
                                  QTest::keyClick(last, Qt::Key_Backspace);
                              }
                          }),
              QDialog::Accepted);
    // The shortened value is stored as UTF-8, no longer as the Windows-1252 bytes it was read
    // from.
    EXPECT_EQ(dlg.entry().lastName, QString(14, QChar(0xE9)).toStdString());
}

TEST_F(DialogTest, EntryDialogEditStartsWithValuesAndKeepsThemExactly) {
    PhoneEntry entry;
    // A tab, double quotes, an apostrophe and a multi-byte letter must all pass through the dialog
    // unescaped and unchanged.
    entry.firstName = "Zoë\t\"Q\"";
    entry.lastName = "O'Brien";
    entry.company = "日本語";
    entry.homeAddress = "a\r\nb";
    // 1999 characters, the most the notes control keeps, so a value exactly at the width is not
    // cut.
    entry.notes = std::string(1999, 'z');
    CPhoneEntryDlg dlg(entry, CPhoneEntryDlg::Mode::Edit);
    // The stored CR LF is shown as a plain line break and written back as CR LF on accept.
    EXPECT_EQ(child<QPlainTextEdit>(&dlg, 104)->toPlainText(), "a\nb");
    EXPECT_EQ(runAndClick(dlg, 1013), QDialog::Accepted);
    EXPECT_EQ(dlg.entry(), entry);

    // Add mode ignores the values of the entry it is given and starts with empty fields.
    CPhoneEntryDlg add(entry, CPhoneEntryDlg::Mode::Add);
    EXPECT_TRUE(child<QLineEdit>(&add, 1011)->text().isEmpty());
}

// toStoredLines turns LF into CR LF and fromStoredLines undoes it; fromStored reads bytes that are
// not UTF-8 as Windows-1252, so 0x93 and 0x94 become curly quotes.
TEST(PhoneText, JoinsLinesWithCrLfAndReadsForeignBytes) {
    EXPECT_EQ(toStoredLines("a\nb"), "a\r\nb");
    EXPECT_EQ(fromStoredLines("a\r\nb"), "a\nb");
    EXPECT_EQ(fromStored("caf\xe9 \x93q\x94"), QString::fromUtf8("café “q”"));
}

// In the Find dialog 1043 is the search text, 1042 the match-case box, 1010, 1011 and 1019 the
// field boxes and button 1 the accepting one.
TEST_F(DialogTest, FindStoresSettingsAndBuildsTheQuery) {
    PhoneFindSettings settings;
    settings.text = "old";
    CPhoneFindDlg dlg(settings);
    EXPECT_EQ(dlg.windowTitle(), "Find Item(s) in List");
    EXPECT_TRUE(child<QCheckBox>(&dlg, 1010)->isChecked());
    // The stored search text starts selected, so typing replaces it.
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
    // The text is upper-cased and each chosen field adds one containment test on its upper-cased
    // value, the tests joined with .OR.
    EXPECT_EQ(settings.query, "'SMITH'  $ UPPER(LNAME) .OR. 'SMITH'  $ UPPER(COMPANY)");
    // One digit per field in the dialog's field order; here the second and third, the last name
    // and the company, are chosen.
    EXPECT_EQ(settings.fields, "0110000");

    // The search text stops at the widest field searched, the notes.
    auto* text = child<QLineEdit>(&dlg, 1043);
    // The dialog is no longer running, but its control still applies the width: 1500 ü would be
    // 3000 bytes, and 999 of them, 1998 bytes, are kept because a 1000th would pass the notes'
    // 1999.
    text->selectAll();
    text->insert(QString(1500, QChar(0x00FC)));  // ü, two bytes
    EXPECT_EQ(text->text().toUtf8().size(), 1998);
    EXPECT_EQ(settings.text, "smith");
}

TEST_F(DialogTest, PreferencesSetOrderAndDirection) {
    // The first option character picks the sort order (1052 for "0" up to 1055 for "3"); the
    // second picks the direction, "1" checking 1050 and "0" checking 1051.
    CPhonePrefsDlg dlg("0100000000");
    EXPECT_TRUE(child<QRadioButton>(&dlg, 1052)->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&dlg, 1050)->isChecked());
    EXPECT_EQ(runAndClick(dlg, 1,
                          [&] {
                              child<QRadioButton>(&dlg, 1055)->click();
                              child<QRadioButton>(&dlg, 1051)->click();
                          }),
              QDialog::Accepted);
    // Choosing 1055 and 1051 sets the first character to "3" and the second to "0", leaving the
    // other eight as given.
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

TEST_F(DialogTest, DialSettingsShowTheStringAndCancelKeepsIt) {
    // The settings string holds one character per check box and then one per list index:
    // "10111100" is boxes 549 to 554, 556 and 557 in that order, and "39241" the indices of lists
    // 544 to 548.
    CDialSettingsDlg dlg("1011110039241", "9,", nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Dial Settings");
    const std::pair<int, int> lists[] = {{544, 3}, {545, 9}, {546, 2}, {547, 4}, {548, 1}};
    for (const auto& [id, index] : lists) {
        EXPECT_EQ(child<QComboBox>(&dlg, id)->currentIndex(), index) << id;
    }
    // Thirteen speeds, so index 12 is the highest and is written as the single character "C" in
    // the string.
    EXPECT_EQ(child<QComboBox>(&dlg, 545)->count(), 13);
    EXPECT_EQ(child<QComboBox>(&dlg, 545)->itemText(7), "14.4k");
    const std::pair<int, bool> boxes[] = {{549, true}, {550, false}, {551, true},  {552, true},
                                          {553, true}, {554, true},  {556, false}, {557, false}};
    for (const auto& [id, on] : boxes) {
        EXPECT_EQ(child<QCheckBox>(&dlg, id)->isChecked(), on) << id;
    }
    EXPECT_EQ(child<QLineEdit>(&dlg, 1080)->text(), "9,");

    // Cancel (button 2) discards the changed list, so settings and prefix are the ones passed in.
    EXPECT_EQ(runAndClick(dlg, 2, [&] { child<QComboBox>(&dlg, 544)->setCurrentIndex(0); }),
              QDialog::Rejected);
    EXPECT_EQ(dlg.settings(), "1011110039241");
    EXPECT_EQ(dlg.prefix(), "9,");
}

TEST_F(DialogTest, DialSettingsSetDefaultsStaysOpenThenSaveWritesTheString) {
    CDialSettingsDlg dlg("1011110039241", "9", nullptr);
    // Button 1079 sets the defaults but leaves the dialog open; only OK then writes them.
    EXPECT_EQ(runAndClick(dlg, 1079), -1);
    EXPECT_EQ(runAndClick(dlg, 1), QDialog::Accepted);
    // The defaults are "01010011" for the boxes and "04300" for the lists, with an empty prefix.
    EXPECT_EQ(dlg.settings(), "0101001104300");
    EXPECT_EQ(dlg.prefix(), "");

    // COM3 at 256k with even parity and two stop bits; the prefix as typed.
    EXPECT_EQ(runAndClick(dlg, 1,
                          [&] {
                              child<QComboBox>(&dlg, 544)->setCurrentIndex(2);
                              child<QComboBox>(&dlg, 545)->setCurrentIndex(12);
                              child<QComboBox>(&dlg, 547)->setCurrentIndex(1);
                              child<QComboBox>(&dlg, 548)->setCurrentIndex(2);
                              child<QCheckBox>(&dlg, 551)->setChecked(true);
                              auto* prefix = child<QLineEdit>(&dlg, 1080);
                              prefix->setFocus();
                              QTest::keyClicks(prefix, QString(50, QChar('9')));
                          }),
              QDialog::Accepted);
    // From the defaults, box 551 turns the third character to "1" and the lists become 2, C, 3
    // (unchanged), 1 and 2, giving "01110011" followed by "2C312".
    EXPECT_EQ(dlg.settings(), "011100112C312");
    // Typing stops where a dial could no longer send the number.
    EXPECT_EQ(dlg.prefix(), std::string(44, '9'));

    // A longer prefix kept in an older file is shown and saved whole, never cut.
    CDialSettingsDlg old("0101001104300", std::string(50, '8'), nullptr);
    EXPECT_EQ(child<QLineEdit>(&old, 1080)->text(), QString(50, QChar('8')));
    EXPECT_EQ(runAndClick(old, 1), QDialog::Accepted);
    EXPECT_EQ(old.prefix(), std::string(50, '8'));
}

}  // namespace
TEST(PrintSettingsChecks, NumbersAndOrderedChecksGiveTheFirstFailure) {
    float f = 1.5f;
    // An empty result means success; the surrounding spaces are ignored and the value is written
    // to f.
    EXPECT_EQ(readFloatField(" 2.25 ", f), "");
    EXPECT_EQ(f, 2.25f);
    EXPECT_EQ(readFloatField("two", f), "Please enter a number.");
    // 1e99 is beyond the float range and is refused like any non-number, leaving f at its last
    // good value.
    EXPECT_EQ(readFloatField("1e99", f), "Please enter a number.");
    EXPECT_EQ(f, 2.25f);
    std::int16_t n = 3;
    EXPECT_EQ(readIntegerField("2.5", n), "Please enter an integer.");
    // With a range given, a value outside it is refused in both directions; without one, -4
    // passes.
    EXPECT_EQ(readIntegerField("101", n, 1, 100), "Please enter an integer between 1 and 100.");
    EXPECT_EQ(readIntegerField("0", n, 1, 100), "Please enter an integer between 1 and 100.");
    EXPECT_EQ(readIntegerField("-4", n), "");
    EXPECT_EQ(n, -4);

    // Each case changes a default header and lists what the label, envelope and rolodex checks
    // return, an empty text meaning the settings pass.
    struct Case {
        std::function<void(PhoneDocHeader&)> change;
        QString labels, envelopes, rolodex;
    };
    const std::vector<Case> cases = {
        {[](PhoneDocHeader&) {}, "", "", ""},
        {[](PhoneDocHeader& h) {
             // With no fields and zero widths the labels and envelopes report the fields first;
             // the rolodex has no field check here and reports the width.
             h.labelFields = h.envelopeFields = "000";
             h.labelWidth = h.envelopeWidth = h.rolodexWidth = 0;
         },
         "Select at least one field.", "Select at least one field.", "Invalid width value."},
        {[](PhoneDocHeader& h) {
             // Negative heights are reported before the zero per-row counts, so height comes
             // earlier in all three checks.
             h.labelHeight = h.envelopeHeight = h.rolodexHeight = -1;
             h.labelsPerRow = h.rolodexPerRow = 0;
         },
         "Invalid height value.", "Invalid height value.", "Invalid height value."},
        {[](PhoneDocHeader& h) { h.labelsPerRow = h.rolodexPerRow = 0; },
         "Invalid number of label per rows value.", "",
         "Invalid number of rolodexes per rows value."},
    };
    for (const Case& c : cases) {
        PhoneDocHeader h;
        c.change(h);
        EXPECT_EQ(checkLabelSettings(h), c.labels);
        EXPECT_EQ(checkEnvelopeSettings(h), c.envelopes);
        EXPECT_EQ(checkRolodexSettings(h), c.rolodex);
    }
}

TEST_F(DialogTest, EnvelopeDialogWithNoFieldStaysOpenAndPrintReturnsTheChoices) {
    PhoneDocHeader header;
    CEnvelopesDlg dlg(header, "0100000000");
    auto* combo = child<QComboBox>(&dlg, 1068);
    // Ten special messages are offered sorted, while the current one comes from the header.
    ASSERT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(0), "CONGRATULATIONS !!");  // shown sorted
    EXPECT_EQ(combo->currentText(), "FIRST CLASS");
    // Unchecking all three field boxes makes OK show the message and leave the dialog open.
    const auto clearFields = [&] {
        for (int id : {1010, 1011, 1019}) {
            child<QCheckBox>(&dlg, id)->setChecked(false);
        }
    };
    EXPECT_EQ(runAndClick(dlg, 1, clearFields), -1);
    EXPECT_EQ(messages, QStringList{"Select at least one field."});

    // A fresh dialog on the same header, since the first one still holds the cleared boxes.
    CEnvelopesDlg again(header, "0100000000");
    EXPECT_EQ(runAndClick(again, 1,
                          [&] {
                              child<QCheckBox>(&again, 1019)->setChecked(true);
                              child<QComboBox>(&again, 1068)->setEditText("PLEASE, RUSH !");
                              child<QRadioButton>(&again, 1057)->setChecked(true);
                              child<QRadioButton>(&again, 1074)->setChecked(true);
                              child<QPlainTextEdit>(&again, 1054)->setPlainText("Me\nHere");
                          }),
              QDialog::Accepted);
    // "111": the first two field boxes started checked and only the third was added.
    EXPECT_EQ(again.header().envelopeFields, "111");
    EXPECT_EQ(again.header().specialMessage, "PLEASE, RUSH !");
    EXPECT_EQ(again.header().envelopeAddress, PhoneDocHeader::kBusinessAddress);
    // The return address typed with LF is stored with CR LF.
    EXPECT_EQ(again.header().returnAddress, "Me\r\nHere");
    // The options returned differ from those passed only in their fourth character.
    EXPECT_EQ(again.options(), "0101000000");
}

// The object names of the controls Tab goes through once round the dialog, from its first.
QStringList tabStops(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (dialog.focusWidget() == nullptr) {
        // Nothing has focus yet, so one Tab gives the first stop.
        QTest::keyClick(&dialog, Qt::Key_Tab);
    }
    QWidget* first = dialog.focusWidget();
    EXPECT_NE(first, nullptr);
    QStringList names;
    for (QWidget* at = first; at != nullptr && names.size() < 60;) {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = dialog.focusWidget();
        if (at == first) {
            break;
        }
    }
    // Hidden again so the same dialog can be walked a second time.
    dialog.hide();
    return names;
}

TEST_F(DialogTest, TabStopsFollowTheLayoutAndEnterRadioGroupsOnTheCheckedButton) {
    CPhoneImportDlg import;
    const QStringList importStops = tabStops(import);
    // Fields: Tab checked; records: Return checked.
    EXPECT_TRUE(importStops.contains("1063") && importStops.contains("1068"))
        << importStops.join(' ').toStdString();
    // The unchecked buttons of each radio group are never Tab stops: Tab enters the group only at
    // its checked button.
    for (const char* unchecked : {"1064", "1065", "1067", "1069"}) {
        EXPECT_FALSE(importStops.contains(unchecked)) << unchecked;
    }
    // A button checked later becomes its group's stop.
    child<QRadioButton>(&import, 1069)->setChecked(true);
    const QStringList other = tabStops(import);
    EXPECT_TRUE(other.contains("1069") && !other.contains("1068")) << other.join(' ').toStdString();

    CLabelsDlg labels(PhoneDocHeader{}, "0100000000");
    const QStringList labelStops = tabStops(labels);
    EXPECT_TRUE(labelStops.contains("1056")) << labelStops.join(' ').toStdString();
    EXPECT_FALSE(labelStops.contains("1055")) << labelStops.join(' ').toStdString();

    // Dial Settings: the five lists, then the prefix placed below them, then the options.
    CDialSettingsDlg dial(kDefaultDialSettings, "");
    const QStringList dialStops = tabStops(dial);
    // The five lists are consecutive, 544 four stops before 548, and the prefix 1080 comes right
    // after the last list.
    const auto at = dialStops.indexOf("548");  // Stop Bits
    ASSERT_GE(at, 0) << dialStops.join(' ').toStdString();
    EXPECT_EQ(dialStops.value(at + 1), "1080") << dialStops.join(' ').toStdString();
    EXPECT_EQ(dialStops.value(at - 4), "544");
}

TEST_F(DialogTest, ImportDialogKeepsItsSizeAndPlacesWhenOtherIsChosen) {
    CPhoneImportDlg dlg;
    dlg.show();
    // Lets the shown dialog settle its geometry before the places are taken.
    QCoreApplication::processEvents();
    auto placesOf = [&dlg] {
        // The dialog's own geometry comes first, so a change of its size or position also shows as
        // a difference.
        std::vector<QRect> places{dlg.geometry()};
        for (const QWidget* w : dlg.findChildren<QWidget*>()) {
            if (w->isVisible()) {
                // Children are mapped into dialog coordinates so nested widgets compare by where
                // they actually sit.
                places.push_back(QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()));
            }
        }
        return places;
    };
    const std::vector<QRect> before = placesOf();
    for (int id : {1065, 1069}) {
        child<QRadioButton>(&dlg, id)->setChecked(true);
        // Choosing Other in each group shows the edit whose object name is one above the button's.
        EXPECT_TRUE(child<QLineEdit>(&dlg, id + 1)->isVisible()) << id;
    }
    QCoreApplication::processEvents();
    std::vector<QRect> after = placesOf();
    // The two boxes shown are the only difference.
    ASSERT_EQ(after.size(), before.size() + 2);
    // With the two new edits removed, everything else must sit exactly where it was.
    std::erase_if(after, [&dlg](const QRect& r) {
        for (int id : {1066, 1070}) {
            const QWidget* edit = child<QLineEdit>(&dlg, id);
            if (r == QRect(edit->mapTo(&dlg, QPoint(0, 0)), edit->size())) {
                return true;
            }
        }
        return false;
    });
    EXPECT_EQ(after, before);
}

TEST_F(DialogTest, LabelAndRolodexDialogsCheckNumbersBeforeTheirRules) {
    PhoneDocHeader header;
    CLabelsDlg labels(header, "0100000000");
    // 1050 is the labels per row; "0" fails the integer range 1 to 100 before any label rule runs.
    EXPECT_EQ(runAndClick(labels, 1, [&] { child<QLineEdit>(&labels, 1050)->setText("0"); }), -1);
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 1 and 100."});
    CLabelsDlg wide(header, "0100000000");
    EXPECT_EQ(runAndClick(wide, 1,
                          [&] {
                              // The width takes a fraction; 1055 picks the selected-item range and
                              // the options gain a "1" in their third character.
                              child<QLineEdit>(&wide, 1049)->setText("2.5");
                              child<QLineEdit>(&wide, 1050)->setText("3");
                              child<QRadioButton>(&wide, 1055)->setChecked(true);
                              child<QRadioButton>(&wide, 1057)->setChecked(true);
                          }),
              QDialog::Accepted);
    EXPECT_EQ(wide.header().labelWidth, 2.5f);
    EXPECT_EQ(wide.header().labelsPerRow, 3);
    EXPECT_EQ(wide.header().labelRange, PhoneDocHeader::kSelectedItem);
    EXPECT_EQ(wide.options(), "0110000000");

    CRolodexDlg cards(header, "0100000000");
    // 1020 takes a number, and "x" fails the number read first.
    EXPECT_EQ(runAndClick(cards, 1, [&] { child<QLineEdit>(&cards, 1020)->setText("x"); }), -1);
    EXPECT_EQ(messages, QStringList{"Please enter a number."});
    CRolodexDlg none(header, "0100000000");
    // Zero passes the integer read of the rolodex per row and fails only at the rule, so the
    // rule's message is shown.
    EXPECT_EQ(runAndClick(none, 1, [&] { child<QLineEdit>(&none, 1050)->setText("0"); }), -1);
    EXPECT_EQ(messages, QStringList{"Invalid number of rolodexes per rows value."});
    CRolodexDlg cancel(header, "0100000000");
    EXPECT_EQ(runAndClick(cancel, 2), QDialog::Rejected);
}

}  // namespace ledgerly
