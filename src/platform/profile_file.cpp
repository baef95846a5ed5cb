/*
 * Reads and edits a settings file of "[Section]" headers and "Key=Value" lines by scanning its
 * bytes line by line on every call, with nothing cached. Readers go through findValue, which loads
 * the whole file, tracks whether the current line lies in the wanted section and returns the first
 * matching key's trimmed value. writeString loads the same bytes, rewrites or inserts one line and
 * stores the whole file back, keeping each line's own "\r".
 */
#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>

#include "platform/regular_file.h"
#include "platform/stored_text.h"
#include "store/whole_file.h"

namespace ledgerly {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// '\r' is among the blanks, so a line of a CRLF file compares like the same line with a plain
// newline.
QByteArray trimmedBytes(const QByteArray& b) {
    qsizetype from = 0;
    qsizetype to = b.size();
    while (from < to && isBlank(b[from])) {
        ++from;
    }
    while (to > from && isBlank(b[to - 1])) {
        --to;
    }
    return b.mid(from, to - from);
}

// Both sides are trimmed and compared case-insensitively after decoding, so " general " matches
// "General".
bool sameName(const QByteArray& raw, const QString& wanted) {
    return ProfileFile::decodeText(trimmedBytes(raw))
               .compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// A section header's name, or a null array when the line is not a header.
QByteArray sectionName(const QByteArray& line) {
    QByteArray t = trimmedBytes(line);
    if (!t.startsWith('[')) {
        return {};
    }
    qsizetype close = t.indexOf(']');
    QByteArray name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    // "[]" gives an empty but non-null name, so it still counts as a header and ends the previous
    // section; text after ']' is ignored, and a missing ']' takes the rest of the line.
    return name.isNull() ? QByteArray("") : name;
}

// Splits "key=value"; false for blank lines, comments and lines without '='.
bool splitKey(const QByteArray& line, QByteArray* key, QByteArray* value) {
    QByteArray t = trimmedBytes(line);
    if (t.isEmpty() || t.startsWith(';')) {
        return false;
    }
    qsizetype eq = t.indexOf('=');
    if (eq < 0) {
        return false;
    }
    *key = t.left(eq);
    if (value != nullptr) {
        *value = trimmedBytes(t.mid(eq + 1));
    }
    return true;
}

QList<QByteArray> splitLines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    // writeString adds the final newline back with join('\n') + '\n', so the file's end is kept.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();  // the file's final newline
    }
    return lines;
}

// Line breaks become spaces, since a break would start a new line of the file.
QByteArray singleLine(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.toUtf8();
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

// With XDG_CONFIG_HOME unset and home /home/u, configPath("x.ini") gives "/home/u/.config/x.ini".
QString ProfileFile::configPath(const QString& fileName) {
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (dir.isEmpty()) {
        dir = QDir::homePath() + QStringLiteral("/.config");
    }
    return dir + QLatin1Char('/') + fileName;
}

QString ProfileFile::settingsPath() {
    return configPath(QStringLiteral("ledgerly.ini"));
}

QString ProfileFile::decodeText(const QByteArray& bytes) {
    return decodeStoredText(bytes);
}

QString ProfileFile::cutToBytes(const QString& text, int maxBytes) {
    return cutToStoredBytes(text, maxBytes);
}

bool ProfileFile::load(QByteArray* content) const {
    FileRead r = readRegularFile(path_, kMaxFileBytes, content);
    // A missing file counts as an empty settings file; content is then empty, since
    // readRegularFile clears it first.
    return r == FileRead::Ok || r == FileRead::Missing;
}

QByteArray ProfileFile::load() const {
    QByteArray content;
    load(&content);
    return content;
}

bool ProfileFile::store(const QByteArray& content) {
    QFileInfo info(path_);
    if (info.isDir() || !QDir().mkpath(info.absolutePath())) {
        return false;
    }
    return replaceWholeFile(FileSystem::posix(), path_.toStdString(), content.toStdString()).ok();
}

bool ProfileFile::findValue(const QString& section, const QString& key, QByteArray* value) const {
    bool inSection = false;
    for (const QByteArray& line : splitLines(load())) {
        QByteArray name = sectionName(line);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            continue;
        }
        QByteArray k;
        // splitKey fills value before the key is compared, so value holds the answer only when
        // true is returned.
        if (inSection && splitKey(line, &k, value) && sameName(k, key)) {
            return true;
        }
    }
    return false;
}

bool ProfileFile::hasKey(const QString& section, const QString& key) const {
    QByteArray v;
    return findValue(section, key, &v);
}

int ProfileFile::readInt(const QString& section, const QString& key, int def) const {
    QByteArray v;
    if (!findValue(section, key, &v)) {
        return def;
    }
    // v is already trimmed, so a sign can only be its first byte; parsing stops at the first
    // non-digit, "12px" reading 12 and "px" reading 0.
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) {
        negative = v[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        // Capping at INT_MAX + 1 keeps n from overflowing on long digit runs and lets a negative
        // value reach INT_MIN exactly: "-99999999999" gives INT_MIN, "99999999999" gives INT_MAX.
        if (n > static_cast<long long>(INT_MAX) + 1) {
            n = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        n = -n;
    }
    if (n > INT_MAX) {
        n = INT_MAX;
    }
    return static_cast<int>(n);
}

namespace {
QByteArray unquoted(QByteArray v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}
}  // namespace

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& def) const {
    QByteArray v;
    if (!findValue(section, key, &v)) {
        return def;
    }
    // Cut after decoding, so the limit counts UTF-8 bytes of the text without splitting a
    // character.
    return cutToBytes(decodeText(unquoted(v)), MaxTextBytes);
}

QString ProfileFile::readPath(const QString& section, const QString& key) const {
    QByteArray v;
    return findValue(section, key, &v) ? decodeText(unquoted(v)) : QString();
}

bool ProfileFile::writeInt(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    QByteArray content;
    // load fails when the path is not a regular file, is too large or is unreadable; returning
    // before store leaves such a file untouched.
    if (!load(&content)) {
        return false;  // not a settings file of ours: it is left as it is
    }
    QList<QByteArray> lines = splitLines(content);
    // The first line's ending decides the ending of added lines; a replaced line keeps its own.
    const QByteArray eol = !lines.isEmpty() && lines.first().endsWith('\r') ? "\r\n" : "\n";
    const QByteArray newLine = singleLine(key.trimmed()) + '=' + singleLine(value);

    qsizetype sectionAt = -1;  // index of the header line
    qsizetype lastKeyAt = -1;  // last non-blank line of the section
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray name = sectionName(lines[i]);
        if (!name.isNull()) {
            if (inSection) {
                break;  // a later section of the same name is not consulted by readers either
            }
            inSection = sameName(name, section);
            if (inSection) {
                // lastKeyAt starts at the header, so a key added to an empty section goes right
                // under it.
                sectionAt = lastKeyAt = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        QByteArray k;
        if (splitKey(lines[i], &k, nullptr) && sameName(k, key)) {
            // The line's own "\r" is kept so a CRLF file stays CRLF; the lines around the key are
            // untouched.
            lines[i] = newLine + (lines[i].endsWith('\r') ? "\r" : "");
            return store(lines.join('\n') + '\n');
        }
        // Trailing blank lines of a section are not counted, so a new key goes above the gap
        // before the next header.
        if (!trimmedBytes(lines[i]).isEmpty()) {
            lastKeyAt = i;
        }
    }
    QByteArray cr = eol.size() == 2 ? "\r" : "";
    if (sectionAt >= 0) {
        lines.insert(lastKeyAt + 1, newLine + cr);
    } else {
        // A blank line separates the file's last content from the new section; an empty file gets
        // none.
        if (!lines.isEmpty() && !trimmedBytes(lines.last()).isEmpty()) {
            lines.append(cr);
        }
        lines.append('[' + singleLine(section.trimmed()) + ']' + cr);
        lines.append(newLine + cr);
    }
    return store(lines.join('\n') + '\n');
}

bool ProfileFile::writeIntIfChanged(const QString& section, const QString& key, int value,
                                    int asRead) {
    // A value equal to the one read at start-up is not written and counts as success, so a setting
    // the user never changed stays out of the file.
    return value == asRead || writeInt(section, key, value);
}

bool ProfileFile::writeStringIfChanged(const QString& section, const QString& key,
                                       const QString& value, const QString& asRead) {
    return value == asRead || writeString(section, key, value);
}

}  // namespace ledgerly
