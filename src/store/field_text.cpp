/*
 * Converts between the QString the dialogs show and the UTF-8 bytes stored: toStoredLines first
 * folds CR LF to LF so an existing pair is not doubled, then widens every LF to CR LF;
 * fromStoredLines reverses that after decoding.
 */
#include "store/field_text.h"

#include "platform/stored_text.h"

namespace ledgerly {

std::string toStored(const QString& text) {
    return text.toStdString();
}

std::string toStoredLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toStdString();
}

QString fromStored(const std::string& text) {
    return decodeStoredText(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QString fromStoredLines(const std::string& text) {
    QString shown = fromStored(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace ledgerly
