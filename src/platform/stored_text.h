#pragma once
// The engine's text rule (engine/text_codec.h) for Qt strings: what the settings file, the
// document files and the dialogs read and write. Stored text is UTF-8; bytes that are not valid
// UTF-8 are read as Windows-1252.
#include <QByteArray>
#include <QString>

namespace ledgerly {

// bytes as text: UTF-8 when valid, otherwise Windows-1252.
QString decodeStoredText(QByteArrayView bytes);

// Windows-1252 bytes as text; every byte has a character, so encoding gives the bytes back.
QString decodeWindows1252(QByteArrayView bytes);

// text as Windows-1252; false when it holds a character the code page has no byte for.
bool encodeWindows1252(const QString& text, QByteArray* out);

// The bytes text takes when stored: its UTF-8 length, with every "\n" counted as the CR LF that
// multi-line fields store when lineBreaksAsCrLf is set.
qsizetype storedByteLength(const QString& text, bool lineBreaksAsCrLf = false);

// The longest start of text whose UTF-8 fits in maxBytes (never half a character).
QString cutToStoredBytes(const QString& text, qsizetype maxBytes, bool lineBreaksAsCrLf = false);

}  // namespace ledgerly
