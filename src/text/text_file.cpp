/*
 * Converts text documents between file bytes and editor text. decodeText chooses UTF-8 or
 * Windows-1252 and folds CR LF into "\n". encodeText reverses this, and encodedSize predicts
 * encodeText's byte count without building the bytes. readTextFile applies the size limit,
 * writeTextFile replaces the whole file, and textFileMessage turns failures into text for the
 * user.
 */
#include "text/text_file.h"

#include <QFile>
#include <string_view>

#include "engine/text_codec.h"
#include "platform/stored_text.h"

#include "platform/regular_file.h"
#include "store/whole_file.h"

namespace ledgerly {

namespace {

bool isValidUtf8(const QByteArray& bytes) {
    return engine::text::isValidUtf8(
        std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
}

}  // namespace

// The raw bytes are kept alongside the decoded text. The line ending is Lf only when the bytes
// contain an LF and no CR LF pair, so a file with no LF at all, or a mix such as "a\nb\r\n",
// counts as CrLf. Only CR LF pairs are folded into "\n"; a lone CR stays in the text.
TextFileContent decodeText(const QByteArray& bytes) {
    TextFileContent c;
    c.bytes = bytes;
    if (isValidUtf8(bytes)) {
        c.encoding = TextEncoding::Utf8;
        c.text = QString::fromUtf8(bytes);
    } else {
        c.encoding = TextEncoding::Windows1252;
        c.text = decodeWindows1252(bytes);
    }
    const bool hasLf = bytes.contains('\n');
    c.lineEnding = hasLf && !bytes.contains("\r\n") ? LineEnding::Lf : LineEnding::CrLf;
    c.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return c;
}

// For CrLf, each "\n" becomes "\r\n", so "a\nb" turns into "a\r\nb". When encodeWindows1252
// reports failure, the whole text is written as UTF-8 instead.
QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnding ending) {
    QString withEnds = text;
    if (ending == LineEnding::CrLf) {
        withEnds.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    QByteArray out;
    if (encoding == TextEncoding::Windows1252 && encodeWindows1252(withEnds, &out)) {
        return out;
    }
    return withEnds.toUtf8();
}

// Follows encodeText's choices. Windows-1252 takes one byte per UTF-16 unit, and CrLf adds one
// byte per "\n" for the CR. UTF-8 takes 1, 2 or 3 bytes per unit and 4 for a surrogate pair. For
// example, "é\n" as UTF-8 with CrLf counts 2 + 1 + 1 = 4 bytes.
qsizetype encodedSize(const QString& text, TextEncoding encoding, LineEnding ending) {
    const qsizetype lineEnds = ending == LineEnding::CrLf ? text.count(QLatin1Char('\n')) : 0;
    if (encoding == TextEncoding::Windows1252) {
        QByteArray ignored;
        if (encodeWindows1252(text, &ignored)) {
            return text.size() + lineEnds;
        }
    }
    qsizetype bytes = lineEnds;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // a lone surrogate is written as U+FFFD
        }
    }
    return bytes;
}

// kMaxTextLength is passed as the read limit. Each read result maps to its own status code, and
// out is left untouched on any failure.
Status readTextFile(const QString& path, TextFileContent& out) {
    QByteArray bytes;
    const std::string name = path.toStdString();
    switch (readRegularFile(path, kMaxTextLength, &bytes)) {
        case FileRead::Ok:
            break;
        case FileRead::TooLarge:
            return Status::error(Status::Code::TooLarge, name + " is too large to open.");
        case FileRead::Missing:
            return Status::notFound("Cannot read " + name);
        default:
            return Status::ioError("Cannot read " + name);
    }
    out = decodeText(bytes);
    return Status::success();
}

// A TooLarge status gives the too-large text when opening or printing, but not when saving. Other
// failures give a step-specific message, and only PrintTo names the path.
QString textFileMessage(const Status& status, TextFileStep step, const QString& path) {
    if (step != TextFileStep::Save && status.code == Status::Code::TooLarge) {
        return QStringLiteral("The file is too large to open.");
    }
    switch (step) {
        case TextFileStep::Open:
            return QStringLiteral("Failed to open document.");
        case TextFileStep::Save:
            return QStringLiteral("Failed to save document.");
        case TextFileStep::PrintTo:
            break;
    }
    return QStringLiteral("Cannot open the file %1.").arg(path);
}

// The std::string path and byte copy go to replaceWholeFile on the POSIX file system.
Status writeTextFile(const QString& path, const QByteArray& bytes) {
    return replaceWholeFile(FileSystem::posix(), path.toStdString(), bytes.toStdString());
}

}  // namespace ledgerly
