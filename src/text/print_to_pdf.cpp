#include "text/print_to_pdf.h"

#include <QFileInfo>
#include <QHash>
#include <cstdio>

#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "text/text_defaults.h"
#include "text/text_file.h"
#include "text/text_print_font.h"
#include "text/text_printout.h"

namespace ledgerly {

namespace {

// Screen pixels per inch of display fonts when no screen is at hand.
constexpr int kScreenDpi = 96;

QHash<QString, PrintToHandler>& handlers() {
    static QHash<QString, PrintToHandler> table;
    return table;
}

}  // namespace

void registerPrintToHandler(const QString& extension, PrintToHandler handler) {
    handlers().insert(extension.toLower(), std::move(handler));
}

bool printTextDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error) {
    TextFileContent content;
    switch (readTextFile(documentPath, content)) {
        case TextFileStatus::Ok:
            break;
        case TextFileStatus::TooLarge:
            error = QStringLiteral("The file is too large to open.");
            return false;
        default:
            error = QStringLiteral("Cannot open the file %1.").arg(documentPath);
            return false;
    }
    const TextDefaults& defaults = TextDefaults::current();
    const PrinterSetup& setup = PrinterSetup::current();
    const int dpi = setup.resolution();
    TextPrintSettings s;
    s.text = content.text;
    s.font = textPrintingFont(defaults.printerFont, defaults.displayFont, kScreenDpi, kScreenDpi,
                              dpi, dpi);
    s.tabStops = defaults.tabStops;
    s.wordWrap = defaults.wordWrap;
    s.pageSetup = defaults.pageSetup;
    s.documentName = QFileInfo(documentPath).absoluteFilePath();
    TextPrintout printout(s);
    const PrintResult result = printToPdf(printout, pdfPath, setup);
    if (!result.ok()) {
        error = result.error;
        return false;
    }
    return true;
}

std::optional<int> runPrintToCommand(const QStringList& arguments,
                                     const std::function<void()>& loadSettings) {
    const int at = static_cast<int>(arguments.indexOf(QStringLiteral("--print-to")));
    if (at < 0) {
        return std::nullopt;
    }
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
    const QString suffix = QFileInfo(document).suffix().toLower();
    const auto handler = handlers().constFind(QLatin1Char('.') + suffix);
    if (handler != handlers().constEnd()) {
        ok = (*handler)(document, pdf, error);
    } else if (suffix == QLatin1String("txt") || suffix.isEmpty()) {
        ok = printTextDocumentToPdf(document, pdf, error);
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
