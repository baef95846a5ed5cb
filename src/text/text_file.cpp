#include "text/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/regular_file.h"

namespace ledgerly {

namespace {

// Windows-1252 at 0x80 to 0x9F; the five unassigned bytes keep their C1 code points so that they
// survive a round trip.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

bool encode1252(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out.append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == u) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            return false;
        }
        out.append(static_cast<char>(0x80 + found));
    }
    return true;
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

TextFileContent decodeText(const QByteArray& bytes) {
    TextFileContent c;
    c.bytes = bytes;
    if (isValidUtf8(bytes)) {
        c.encoding = TextEncoding::Utf8;
        c.text = QString::fromUtf8(bytes);
    } else {
        c.encoding = TextEncoding::Windows1252;
        c.text = decode1252(bytes);
    }
    const bool hasLf = bytes.contains('\n');
    c.lineEnding = hasLf && !bytes.contains("\r\n") ? LineEnding::Lf : LineEnding::CrLf;
    c.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return c;
}

QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnding ending) {
    QString withEnds = text;
    if (ending == LineEnding::CrLf) {
        withEnds.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    QByteArray out;
    if (encoding == TextEncoding::Windows1252 && encode1252(withEnds, out)) {
        return out;
    }
    return withEnds.toUtf8();
}

TextFileStatus readTextFile(const QString& path, TextFileContent& out) {
    QByteArray bytes;
    switch (readRegularFile(path, kMaxTextLength, &bytes)) {
        case FileRead::Ok:
            break;
        case FileRead::TooLarge:
            return TextFileStatus::TooLarge;
        default:
            return TextFileStatus::CannotRead;
    }
    out = decodeText(bytes);
    return TextFileStatus::Ok;
}

TextFileStatus writeTextFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return TextFileStatus::CannotWrite;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return TextFileStatus::CannotWrite;
    }
    return TextFileStatus::Ok;
}

}  // namespace ledgerly
