#pragma once
// ProfileFile: a settings file of the Windows private-profile kind.
//
//   [Section]
//   Key=Value
//
// Semantics kept from the original platform:
//  - a missing file, section or key gives the caller's default; no error is reported;
//  - section and key names compare case-insensitively; surrounding blanks are ignored;
//  - readInt takes the leading decimal number of the value (optional sign); a value that does not
//    start with a number reads as 0, a number too large for int is clamped;
//  - readString returns at most MaxTextBytes bytes, cut at a character boundary;
//  - a write changes the one key in place and keeps every other line and section byte for byte;
//    a new key goes to the end of its section, a new section to the end of the file;
//  - every call reads the file afresh, so several ProfileFile objects on one path agree.
// Bytes that are not valid UTF-8 are read as Windows-1252. No widgets; usable headless.
#include <QByteArray>
#include <QString>

#include "platform/font_desc.h"

namespace ledgerly {

class ProfileFile {
public:
    static constexpr int MaxTextBytes = 259;
    static constexpr int MaxFaceNameBytes = static_cast<int>(FontDesc::kMaxFaceBytes);
    // A larger file is not a settings file of ours: it reads as empty and is never rewritten.
    static constexpr qint64 kMaxFileBytes = 4 << 20;

    explicit ProfileFile(QString path);

    // $XDG_CONFIG_HOME/<fileName>, with ~/.config when XDG_CONFIG_HOME is unset or empty.
    static QString configPath(const QString& fileName);
    // The program's own settings file, configPath("ledgerly.ini").
    static QString settingsPath();

    const QString& path() const { return path_; }

    bool hasKey(const QString& section, const QString& key) const;
    int readInt(const QString& section, const QString& key, int def) const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A file path, read whole: the 259-byte cut of readString is for setting values, and a path
    // cut short names another file.
    QString readPath(const QString& section, const QString& key) const;

    // Returns false when the file could not be written (callers may ignore it).
    bool writeInt(const QString& section, const QString& key, int value);
    bool writeString(const QString& section, const QString& key, const QString& value);

    // Writes the value only when it differs from the value as read at start-up.
    bool writeIntIfChanged(const QString& section, const QString& key, int value, int asRead);
    bool writeStringIfChanged(const QString& section, const QString& key, const QString& value,
                              const QString& asRead);

    // Cuts UTF-8 text to at most maxBytes bytes without splitting a character.
    static QString cutToBytes(const QString& text, int maxBytes);
    // Decodes UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
    static QString decodeText(const QByteArray& bytes);

private:
    bool findValue(const QString& section, const QString& key, QByteArray* value) const;
    // The file's bytes (empty when it is missing); false when it is there but is not a regular
    // file, is larger than kMaxFileBytes or cannot be read.
    bool load(QByteArray* content) const;
    QByteArray load() const;
    bool store(const QByteArray& content);

    QString path_;
};

}  // namespace ledgerly
