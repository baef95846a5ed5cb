/*
 * Converts between Qt strings and stored bytes. Text goes out as UTF-8, cut to a byte limit
 * without splitting a character. Stored bytes come back as UTF-8, or as Windows-1252 when they are
 * not valid UTF-8. The Lines pair stores line breaks as CR LF and shows them as LF.
 */
#include "phones/phone_text.h"

#include <QStringDecoder>

namespace ledgerly {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string toStored(const QString& text, std::size_t maxBytes) {
    std::string bytes = text.toStdString();
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    // bytes[cut] is the first dropped byte and always exists, since size exceeds maxBytes.
    // Example: "abcé" is 61 62 63 C3 A9; with maxBytes 4, bytes[4] is A9, so cut steps back to 3
    // and the result is "abc".
    std::size_t cut = maxBytes;
    // Step back over continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    bytes.resize(cut);
    return bytes;
}

std::string toStoredLines(const QString& text, std::size_t maxBytes) {
    QString lines = text;
    // CR LF becomes LF first so that the next step cannot turn an existing CR LF into CR CR LF.
    // Example: "a\r\nb\n" becomes "a\nb\n", then "a\r\nb\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    std::string stored = toStored(lines, maxBytes);
    if (!stored.empty() && stored.back() == '\r') {
        stored.pop_back();  // never leave half a line break
    }
    return stored;
}

QString fromStored(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded =
        utf8(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) {
        return decoded;
    }
    QString cp1252;
    cp1252.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text) {
        // Bytes below 0x80 and from 0xA0 up are Latin-1 and map straight to the same code point;
        // 0x80 to 0x9F index the table by c - 0x80, so 0x85 reads entry 5.
        cp1252.append(c >= 0x80 && c < 0xA0 ? QChar(kCp1252High[c - 0x80]) : QChar(c));
    }
    return cp1252;
}

QString fromStoredLines(const std::string& text) {
    QString shown = fromStored(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace ledgerly
