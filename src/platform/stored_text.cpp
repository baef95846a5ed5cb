/*
 * Converts between stored bytes and QString, trying UTF-8 and falling back to Windows-1252 through
 * the engine's codec, and measures or cuts text by the UTF-8 bytes it will take. storedByteLength
 * and cutToStoredBytes share charBytes, which gives each character's byte count and how many
 * UTF-16 units to step over.
 */
#include "platform/stored_text.h"

#include <string>

#include "engine/text_codec.h"

namespace ledgerly {

namespace {

std::string_view view(QByteArrayView bytes) {
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

// Bytes of the character starting at text[i], and its length in UTF-16 units.
qsizetype charBytes(const QString& text, qsizetype i, bool crlf, qsizetype* units) {
    const char16_t u = text[i].unicode();
    *units = 1;
    if (u < 0x80) {
        // Example: "é\n" with crlf gives 2 + 2 = 4 bytes, without it 3.
        return u == '\n' && crlf ? 2 : 1;
    }
    if (u < 0x800) {
        return 2;
    }
    // A valid surrogate pair is measured as one four-byte character and stepped over as two units.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return 4;
    }
    return 3;  // a lone surrogate is written as U+FFFD, three bytes
}

}  // namespace

QString decodeStoredText(QByteArrayView bytes) {
    if (engine::text::isValidUtf8(view(bytes))) {
        return QString::fromUtf8(bytes);
    }
    return decodeWindows1252(bytes);
}

QString decodeWindows1252(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        out.append(
            QChar(static_cast<char16_t>(engine::text::windows1252(static_cast<unsigned char>(c)))));
    }
    return out;
}

bool encodeWindows1252(const QString& text, QByteArray* out) {
    std::string bytes;
    // On failure *out is left as it was.
    if (!engine::text::toWindows1252(text.toStdString(), &bytes)) {
        return false;
    }
    *out = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return true;
}

qsizetype storedByteLength(const QString& text, bool lineBreaksAsCrLf) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units;
        bytes += charBytes(text, i, lineBreaksAsCrLf, &units);
        i += units;
    }
    return bytes;
}

QString cutToStoredBytes(const QString& text, qsizetype maxBytes, bool lineBreaksAsCrLf) {
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype units;
        qsizetype n = charBytes(text, i, lineBreaksAsCrLf, &units);
        // Stops before the first character that would overflow: "aé" with maxBytes 2 gives "a",
        // since 1 + 2 exceeds 2.
        if (bytes + n > maxBytes) {
            break;
        }
        bytes += n;
        i += units;
    }
    return text.left(i);
}

}  // namespace ledgerly
