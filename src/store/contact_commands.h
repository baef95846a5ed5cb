#pragma once
// The vCard and CSV commands of a list window around a kind's contact functions: the file
// choosers, the CSV mapping dialog, the progress window and the import's summary. The window
// gives what it lists and what it adds, and refills its list after an import that added entries.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/contact_import.h"
#include "store/csv.h"
#include "store/exchange_commands.h"

class QWidget;

namespace ledgerly::contact_commands {

inline const QString kCsvFilters =
    QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*)");

using Report = exchange_commands::Report;
using Build = exchange_commands::Build;

// The chooser with caption and a name proposed from the document title with extension (".csv"),
// then the build of rows entries with "Exporting file..." and the file written whole or not at
// all. A failure is reported.
void exportListed(QWidget* parent, const QString& caption, const QString& documentTitle,
                  const char* extension, const QString& filters, long rows, const Build& build,
                  const Report& report);

// The chooser with caption, then the chosen file read whole; nothing when the user cancels or
// the file cannot be read (the user is told).
std::optional<std::string> readChosenFile(QWidget* parent, const QString& caption,
                                          const QString& filters, const Report& report);

// Runs import with "Importing file...", its progress counting total bytes.
using Import = std::function<ContactImport(const ExchangeProgress& progress)>;
ContactImport runImport(long total, const Import& import);

// Adds the rows of a CSV text (csv::decode) under mapping.
using ImportCsv = std::function<ContactImport(std::string_view text, const CsvMapping& mapping,
                                              const ExchangeProgress& progress)>;

// "Select CSV File to Import:", the mapping dialog over fields (notesField: see
// CsvMappingDlg), the file decoded as chosen there, then the import. Nothing when the user
// cancels or the file cannot be read.
std::optional<ContactImport> importCsv(QWidget* parent, const CsvFieldList& fields,
                                       const ImportCsv& import, const Report& report,
                                       int notesField = -1);

// The end of an import: a failure is reported as "Nothing was imported. ..."; otherwise added
// runs when entries were added (the window lists them), then the summary ("N <noun> imported,
// M skipped" and why) is shown.
void finishImport(QWidget* parent, const ContactImport& result, std::string_view noun,
                  const Report& report, const std::function<void()>& added);

}  // namespace ledgerly::contact_commands
