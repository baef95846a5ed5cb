#include "platform/byte_limited_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

#include "platform/stored_text.h"

namespace ledgerly {

namespace {

const char* const kLimitProperty = "ledgerlyByteLimit";
const char* const kCrLfProperty = "ledgerlyByteLimitCrLf";

// Single-line edits: the validator sees each change before the edit keeps it. Invalid makes the
// edit undo the change itself; a changed input with Acceptable replaces it.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(QLineEdit* edit, qsizetype maxBytes)
        : QValidator(edit), edit_(edit), maxBytes_(maxBytes), accepted_(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t; });
    }

    State validate(QString& input, int& pos) const override {
        // The program's setText clears the undo history before it validates: such a value is
        // kept whole.
        if (!edit_->isUndoAvailable()) {
            return Acceptable;
        }
        ByteLimitedChange c = limitChange(accepted_, input, maxBytes_, false);
        if (c.fits) {
            return Acceptable;
        }
        if (c.refused) {
            return Invalid;
        }
        input = input.left(c.from) + c.replacement + input.mid(c.to);
        pos = static_cast<int>(c.from + c.replacement.size());
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    qsizetype maxBytes_;
    QString accepted_;
};

// Multi-line edits: a typed character that does not fit is refused before it reaches the
// document; after any other change (paste, drop, input method) the part that does not fit is
// taken out again within the same undo step.
class PlainTextByteLimit : public QObject {
public:
    PlainTextByteLimit(QPlainTextEdit* edit, qsizetype maxBytes)
        : QObject(edit), edit_(edit), maxBytes_(maxBytes), accepted_(edit->toPlainText()) {
        connect(edit, &QPlainTextEdit::textChanged, this, &PlainTextByteLimit::onChanged);
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress || edit_->isReadOnly()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        QString typed = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            typed = QStringLiteral("\n");
        } else if (typed.isEmpty() || !typed.at(0).isPrint() ||
                   (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            return false;
        }
        QString selected = edit_->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        const qsizetype now = storedByteLength(edit_->toPlainText(), true);
        const qsizetype after =
            now - storedByteLength(selected, true) + storedByteLength(typed, true);
        return after > maxBytes_ && after > now;  // the same rule as limitChange
    }

private:
    void onChanged() {
        if (busy_) {
            return;
        }
        const QString now = edit_->toPlainText();
        // setPlainText clears the undo history: the program's value is kept whole.
        if (!edit_->document()->isUndoAvailable()) {
            accepted_ = now;
            return;
        }
        ByteLimitedChange c = limitChange(accepted_, now, maxBytes_, true);
        if (!c.fits) {
            busy_ = true;
            QTextCursor cursor(edit_->document());
            cursor.joinPreviousEditBlock();
            cursor.setPosition(static_cast<int>(c.from));
            cursor.setPosition(static_cast<int>(c.to), QTextCursor::KeepAnchor);
            cursor.insertText(c.replacement);
            cursor.endEditBlock();
            edit_->setTextCursor(cursor);
            busy_ = false;
        }
        accepted_ = edit_->toPlainText();
    }

    QPlainTextEdit* edit_;
    qsizetype maxBytes_;
    QString accepted_;
    bool busy_ = false;
};

}  // namespace

ByteLimitedChange limitChange(const QString& before, const QString& after, qsizetype maxBytes,
                              bool lineBreaksAsCrLf) {
    ByteLimitedChange c;
    const qsizetype afterBytes = storedByteLength(after, lineBreaksAsCrLf);
    if (afterBytes <= maxBytes || afterBytes <= storedByteLength(before, lineBreaksAsCrLf)) {
        return c;
    }
    c.fits = false;
    // The change is what lies between the common start and the common end of the two texts.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // Never split a surrogate pair at either end of the change.
    if (prefix > 0 && after[prefix - 1].isHighSurrogate()) {
        --prefix;
    }
    if (suffix > 0 && after[after.size() - suffix].isLowSurrogate()) {
        --suffix;
    }
    c.from = prefix;
    c.to = after.size() - suffix;
    const QString inserted = after.mid(c.from, c.to - c.from);
    const qsizetype room = maxBytes - (afterBytes - storedByteLength(inserted, lineBreaksAsCrLf));
    c.replacement = room > 0 ? cutToStoredBytes(inserted, room, lineBreaksAsCrLf) : QString();
    if (c.replacement.isEmpty()) {
        c.refused = true;
        c.replacement = before.mid(prefix, before.size() - suffix - prefix);
    }
    return c;
}

void limitToBytes(QLineEdit* edit, qsizetype maxBytes) {
    edit->setMaxLength(32767);
    edit->setProperty(kLimitProperty, maxBytes);
    edit->setProperty(kCrLfProperty, false);
    edit->setValidator(new ByteLimitValidator(edit, maxBytes));
}

void limitToBytes(QPlainTextEdit* edit, qsizetype maxBytes) {
    edit->setProperty(kLimitProperty, maxBytes);
    edit->setProperty(kCrLfProperty, true);
    new PlainTextByteLimit(edit, maxBytes);
}

bool exceedsByteLimit(const QWidget* edit) {
    const QVariant limit = edit->property(kLimitProperty);
    if (!limit.isValid()) {
        return false;
    }
    const bool crlf = edit->property(kCrLfProperty).toBool();
    QString text;
    if (const auto* line = qobject_cast<const QLineEdit*>(edit)) {
        text = line->text();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit)) {
        text = plain->toPlainText();
    }
    return storedByteLength(text, crlf) > limit.toLongLong();
}

}  // namespace ledgerly
