#pragma once
// A text document printed into a PDF with the program-wide text defaults and page set-up, without
// a window; the command line's --print-to uses it for text files.
#include <QString>

namespace ledgerly {

// Prints a text document into a PDF; false with a message for the user on failure.
bool printTextDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error);

}  // namespace ledgerly
