#pragma once
// The Export, Import and Merge commands of a list window, around a kind's exchange functions:
// the file choosers, the progress window and busy cursor, and the messages. A kind's window
// runs its own export or import dialog first and hands the rest to these.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_exchange.h"
#include "store/list_kind.h"

class QWidget;

namespace ledgerly {

class ExportDlg;
class ImportDlg;
class ListWindow;
class RecordListBox;

namespace exchange_commands {

// The RECID of every row of list, in list order.
std::vector<std::int32_t> listedRecIds(const RecordListBox& list);

// Shows a failure to the user (the window words it for its document).
using Report = std::function<void(const FileStatus&)>;

// Builds the export bytes of the listed entries, telling progress after each.
using Build = std::function<FileStatus(std::string& out, const ExchangeProgress& progress)>;

// Builds the export bytes of rows entries into out under the progress window "Exporting
// file..." with the busy cursor.
FileStatus buildWithProgress(long rows, const Build& build, std::string& out);

// The "Export to:" chooser with the name proposed from the document title, then the build of
// rows entries with "Exporting file..." and the file written. A file that cannot be written
// shows "Command failed.".
void exportListed(QWidget* parent, const QString& documentTitle, long rows, const Build& build,
                  const Report& report);

struct ImportKind {
    const ListKind* kind;
    QString savedName;  // the "Save Imported File To:" proposal, "phonetmp.phn"
    QString filters;    // of the kind's documents, "Telephone Files (*.phn);;All Files (*)"
    // Appends the records of the DOS text to the table at tablePath, RECIDs 1 up.
    std::function<FileStatus(std::string_view text, const std::string& tablePath,
                             ImportCounts& counts, const ExchangeProgress& progress)>
        import;
    // The header of the new document file.
    std::function<std::string(std::int32_t nextRecordId, std::uint32_t creationTime)> header;
};

// "Select File to Import:", the file read whole as DOS text, its records appended to a
// temporary table with "Importing file...", then "Save Imported File To:" and the new document
// written beside its table pair, and the summary of records imported and bad. The temporary pair
// is removed whatever happens; the open document is never touched.
void importFile(QWidget* parent, const ImportKind& kind, const Report& report);

// Merges the document at path into the working copy, told each record and the reindexing.
using Merge = std::function<MergeResult(const std::string& path, const MergeSteps& steps)>;

// "Select file to merge:" with the kind's filters, then the merge with "Merging file..." and
// "Reindexing file...". Nothing when cancelled; a failed merge is reported and gives nothing.
std::optional<MergeResult> mergeFile(QWidget* parent, const QString& filters, const Merge& merge,
                                     const Report& report);

// The three commands as a list window runs them with its kind's dialog and exchange functions.

// Builds the export bytes of the entries recIds (list order; recNos the record number of each
// row) with the fields of selection, as text or as a database layout.
using BuildListed = std::function<FileStatus(
    const std::vector<std::int32_t>& recIds, const std::vector<std::int32_t>& recNos,
    std::string_view selection, bool asText, std::string& out, const ExchangeProgress& progress)>;

// Export: nothing while the list is empty; else the kind's dialog, and when it is accepted the
// listed entries exported through exportListed.
void exportCommand(ListWindow& window, ExportDlg& dialog, const BuildListed& build);

// Appends the records of the DOS text to the table at tablePath, RECIDs 1 up, reading the fields
// of selection between the two delimiters.
using ImportText = std::function<FileStatus(std::string_view text, const std::string& tablePath,
                                            const std::string& selection, char fieldDelimiter,
                                            char recordDelimiter, ImportCounts& counts,
                                            const ExchangeProgress& progress)>;
// The header of an imported document file written by this version of the program, its fonts
// those of a new document for a printer of printerDpiY.
using ImportedHeader = std::string (*)(const std::string& version, std::int32_t nextRecordId,
                                       std::uint32_t creationTime, int printerDpiY);

struct ImportCommand {
    const ListKind* kind;
    QString savedName;
    QString filters;
    ImportText import;
    ImportedHeader header;
};

// Import: the kind's dialog, and when it is accepted importFile with its choices.
void importCommand(ListWindow& window, ImportDlg& dialog, const ImportCommand& command);

// A kind's merge of the document at documentPath into the working pair, giving the merged
// records the RECIDs from nextRecordId up.
using MergeDocument = MergeResult (*)(FileSystem& fs, const std::string& documentPath,
                                      const TablePair& working, std::int32_t nextRecordId,
                                      std::uint16_t& workingCopyCounter, const MergeSteps& steps);

// Merge into the window's document: mergeFile on its working pair; after a merge the document's
// next RECID is past every merged one and the document is modified, and true is returned (the
// window then shows its entire list afresh).
bool mergeCommand(ListWindow& window, const QString& filters, MergeDocument merge);

}  // namespace exchange_commands

}  // namespace ledgerly
