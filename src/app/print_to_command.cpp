/*
 * Carries out --print-to. It finds the flag anywhere in the arguments and takes the PDF path and
 * the document path that follow it. It then loads the settings, picks a print function by the
 * document's lower-cased extension, and reports any failure on stderr. The exit status is 0 on
 * success, 1 when printing fails or the kind cannot print, and 2 when the two paths are missing.
 */
#include "app/print_to_command.h"

#include <QFileInfo>
#include <cstdio>

#include "glossary/glossary_printing.h"
#include "phones/phone_printing.h"
#include "reminders/reminder_printing.h"
#include "text/print_to_pdf.h"

namespace ledgerly {

namespace {

using PrintToPdf = bool (*)(const QString& documentPath, const QString& pdfPath, QString& error);

struct PrintableKind {
    const char* extension;  // lower case, without the dot; empty for a file without one
    PrintToPdf print;
};

// Every kind that prints without a window, by the extensions it opens.
constexpr PrintableKind kKinds[] = {
    {"txt", printTextDocumentToPdf},
    {"", printTextDocumentToPdf},
    {"phn", printPhoneDocumentToPdf},
    {"gls", printGlossaryDocumentToPdf},
    {"rem", printReminderDocumentToPdf},
};

// Matching uses the lower-cased suffix after the last dot, so "Notes.TXT" and "notes" both print
// as text, while "a.tar.gz" looks up "gz" and finds no printer.
PrintToPdf printerFor(const QString& documentPath) {
    const QString suffix = QFileInfo(documentPath).suffix().toLower();
    for (const PrintableKind& kind : kKinds) {
        if (suffix == QLatin1String(kind.extension)) {
            return kind.print;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<int> runPrintToCommand(const QStringList& arguments,
                                     const std::function<void()>& loadSettings) {
    const int at = static_cast<int>(arguments.indexOf(QStringLiteral("--print-to")));
    if (at < 0) {
        return std::nullopt;
    }
    // Both paths must follow the flag: with the flag at index 1, the arguments need at least four
    // entries.
    if (at + 2 >= arguments.size()) {
        std::fprintf(stderr, "usage: ledgerly --print-to FILE.pdf DOCUMENT\n");
        return 2;
    }
    const QString pdf = arguments[at + 1];
    const QString document = arguments[at + 2];
    if (loadSettings) {
        loadSettings();
    }
    QString error;
    bool ok = false;
    if (const PrintToPdf print = printerFor(document)) {
        ok = print(document, pdf, error);
    } else {
        error = QStringLiteral(
                    "Printing this kind of document from the command line is not "
                    "available: %1")
                    .arg(document);
    }
    if (!ok) {
        std::fprintf(stderr, "ledgerly: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace ledgerly
