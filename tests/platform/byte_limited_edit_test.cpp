// Edits limited to a field's stored bytes: the rule on strings, then real widgets typed and
// pasted into.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/byte_limited_edit.h"
#include "platform/stored_text.h"

namespace ledgerly {
namespace {

// Rebuilds the text a widget would end up with: a fitting change keeps `after` as is, otherwise
// the characters from `c.from` up to `c.to` are swapped for `c.replacement`.
QString applied(const QString& after, const ByteLimitedChange& c) {
    return c.fits ? after : after.left(c.from) + c.replacement + after.mid(c.to);
}

// Byte counts used below are 1 for ASCII, 2 for é, 3 for € and 4 for the emoji; for example "ab€€"
// at 6 bytes keeps "ab€" (5 bytes), since a second € would make 8.
TEST(ByteLimit, ChangesKeepTheStartOfAnInsertionThatFits) {
    struct Case {
        const char* name;
        QString before, after;
        qsizetype max;
        bool crlf;
        QString kept;
        bool refused;
    } cases[] = {
        {"fits", "", "abc", 5, false, "abc", false},
        {"paste cut", "abc", "abcdef", 5, false, "abcde", false},
        {"cut between characters", "ab", "ab€€", 6, false, "ab€", false},
        {"typed beyond the end", "abcde", "abcdXe", 5, false, "abcde", true},
        {"typed character too wide", "abcd", "abcd€", 5, false, "abcd", true},
        {"replaced selection", "abcde", "a€€e", 5, false, "a€e", false},
        {"refused keeps the selection", "abcde", "a€€€e", 2, false, "abcde", true},
        {"inserted in the middle", "abcd", "abXYZcd", 5, false, "abXcd", false},
        {"emoji stay whole", "a", "a😀😀", 6, false, "a😀", false},
        {"line break is CR LF", "a", "a\nb\nc", 5, true, "a\nb", false},
        {"line break fits single-line", "a", "a\nb\nc", 5, false, "a\nb\nc", false},
        {"long value may shrink", "éééééé", "ééééé", 5, false, "ééééé", false},
        {"long value may not grow", "éééééé", "éééééxé", 5, false, "éééééé", true},
    };
    // Each case's name is streamed into the failure message so a failing row can be told apart.
    for (const Case& c : cases) {
        ByteLimitedChange change = limitChange(c.before, c.after, c.max, c.crlf);
        EXPECT_EQ(applied(c.after, change), c.kept) << c.name;
        EXPECT_EQ(change.refused, c.refused) << c.name;
    }
}

TEST(ByteLimit, StoredLengthAndCut) {
    // 1 + 2 + 3 + 4 bytes gives 10.
    EXPECT_EQ(storedByteLength(QStringLiteral("aé€😀")), 10);
    EXPECT_EQ(storedByteLength(QStringLiteral("a\nb"), true), 4);
    // A 9-byte cut drops the emoji whole rather than splitting it, leaving 6 bytes.
    EXPECT_EQ(cutToStoredBytes(QStringLiteral("aé€😀"), 9), QStringLiteral("aé€"));
    // With the CR LF flag the line break counts as 2 bytes, so "a\n" already needs 3 and only "a"
    // fits in 2.
    EXPECT_EQ(cutToStoredBytes(QStringLiteral("a\nb"), 2, true), QStringLiteral("a"));
}

TEST(ByteLimit, LineEditRefusesTypingAndCutsPastes) {
    QLineEdit edit;
    limitToBytes(&edit, 5);
    edit.setFocus();
    // Only the first five keys fit; "f" and "g" are refused.
    QTest::keyClicks(&edit, "abcdefg");
    EXPECT_EQ(edit.text(), "abcde");

    edit.clear();
    QApplication::clipboard()->setText(QStringLiteral("xy€€"));
    edit.paste();
    // "xy€" is exactly 5 bytes; the second € would bring it to 8.
    EXPECT_EQ(edit.text(), QStringLiteral("xy€"));
    EXPECT_FALSE(exceedsByteLimit(&edit));

    // A value set by the program is shown whole, and only shrinks.
    edit.setText(QStringLiteral("éééé"));
    EXPECT_EQ(edit.text(), QStringLiteral("éééé"));
    EXPECT_TRUE(exceedsByteLimit(&edit));
    // Moves the cursor to the end without selecting, so the next key inserts rather than replaces.
    edit.end(false);
    QTest::keyClicks(&edit, "z");
    // The 8-byte value is already over the limit, so growing it is refused.
    EXPECT_EQ(edit.text(), QStringLiteral("éééé"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Two characters left take 4 bytes, back within the limit.
    EXPECT_EQ(edit.text(), QStringLiteral("éé"));
    EXPECT_FALSE(exceedsByteLimit(&edit));
}

TEST(ByteLimit, PlainTextCountsLineBreaksAndUndoesAPasteInOneStep) {
    QPlainTextEdit edit;
    limitToBytes(&edit, 10);
    edit.setFocus();
    QApplication::clipboard()->setText(QStringLiteral("line1\nline2\nline3"));
    edit.paste();
    // "line1" (5) + line break (2) + "lin" (3) fills the 10 bytes, and the cursor lands after the
    // pasted text.
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("line1\nlin"));
    EXPECT_EQ(edit.textCursor().position(), 9);
    edit.undo();
    // One undo removes the whole cut paste.
    EXPECT_EQ(edit.toPlainText(), QString());
    edit.redo();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("line1\nlin"));
    // With one byte left a line break (two bytes) is refused, a letter is not.
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // After the Backspace 9 bytes are used, and a line break would need 2.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("line1\nli"));
    // A refused key leaves no step behind: undo takes back the Backspace.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("line1\nlin"));
    edit.redo();
    QTest::keyClicks(&edit, "ex");
    // "e" fills the last byte; "x" is refused.
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("line1\nlie"));

    edit.setPlainText(QString(20, QChar('q')));
    // A value the program sets is shown whole even though it is over the limit.
    EXPECT_EQ(edit.toPlainText(), QString(20, QChar('q')));
    EXPECT_TRUE(exceedsByteLimit(&edit));
}

}  // namespace
}  // namespace ledgerly
