#pragma once
// Edits that hold no more than a field stores. A field's width counts the bytes of its stored
// form (UTF-8; a line break of a multi-line field is CR LF, two bytes), so a limit in characters
// would let a dialog accept text the table then cuts. limitToBytes makes an edit refuse typed
// characters that do not fit and cut a paste or drop at the last character that fits, so what the
// dialog shows is exactly what is stored.
//
// A value set by the program (setText, setPlainText) is never cut: a longer value read from an
// older file is shown whole and then only accepts edits that do not make it longer; dialogs check
// exceedsByteLimit before they accept.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ledgerly {

void limitToBytes(QLineEdit* edit, qsizetype maxBytes);
// Line breaks count two bytes (CR LF).
void limitToBytes(QPlainTextEdit* edit, qsizetype maxBytes);

// True when the edit's text takes more bytes than its limit (only a value set by the program can).
bool exceedsByteLimit(const QWidget* edit);

// How an edit is kept within a limit: `before` is the text the edit held, `after` the text the
// user's change made. The change's inserted characters are after[from, to); they are replaced by
// `replacement`, their longest start that fits. When nothing of them fits, the change is refused:
// `refused` is set and `replacement` is what the change removed, so after[0, from) + replacement
// + after[to, end) is `before` again.
struct ByteLimitedChange {
    bool fits = true;  // after is within the limit (or no longer than before): keep it
    bool refused = false;
    qsizetype from = 0;
    qsizetype to = 0;
    QString replacement;
};
ByteLimitedChange limitChange(const QString& before, const QString& after, qsizetype maxBytes,
                              bool lineBreaksAsCrLf);

}  // namespace ledgerly
