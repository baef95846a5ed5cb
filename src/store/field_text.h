#pragma once
// Conversions between what the list dialogs show (QString, lines joined by LF) and what
// the table stores (UTF-8 bytes, lines joined by CR LF). The dialogs' edits hold no more than a
// field stores (platform/byte_limited_edit.h), so nothing is cut here.
#include <QString>
#include <string>

namespace ledgerly {

// text as UTF-8.
std::string toStored(const QString& text);

// Like toStored, with the lines of a multi-line edit joined by CR LF.
std::string toStoredLines(const QString& text);

// A stored value for display; bytes that are not valid UTF-8 are read as Windows-1252.
QString fromStored(const std::string& text);

// A stored multi-line value for display, CR LF turned back into LF.
QString fromStoredLines(const std::string& text);

}  // namespace ledgerly
