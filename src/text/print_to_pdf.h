#pragma once
// The command-line form `ledgerly --print-to FILE.pdf DOCUMENT`: prints a document with the
// program-wide defaults and page set-up into a PDF, without opening a window.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ledgerly {

// Returns the exit status when the arguments (program name first) ask for --print-to, after
// printing or telling the error on stderr; nullopt when they do not. loadSettings reads the
// program's settings (text defaults, page set-up) before printing; nothing is written.
std::optional<int> runPrintToCommand(const QStringList& arguments,
                                     const std::function<void()>& loadSettings = {});

// The list kinds join by extension (".phn", ...): the handler prints the document in its current
// print mode into the PDF, or returns false with a message.
using PrintToHandler =
    std::function<bool(const QString& documentPath, const QString& pdfPath, QString& error)>;
void registerPrintToHandler(const QString& extension, PrintToHandler handler);

// Prints a text document into a PDF; false with a message for the user on failure.
bool printTextDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error);

}  // namespace ledgerly
