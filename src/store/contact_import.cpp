/*
 * Two helpers of contact imports: the failure returned when record identifiers run out, and the
 * skip reasons, with first line and count, for the CSV rows a CsvImport passed over.
 */
#include "store/contact_import.h"

namespace ledgerly {

FileStatus recordIdsUsedUp() {
    return FileStatus::error(FileStatus::Code::IoError,
                             "The document has used up its record identifiers.");
}

void addCsvSkips(const CsvImport& rows, ImportSummary& summary) {
    if (rows.emptyRows() > 0) {
        summary.skip("the row has no value in the chosen columns", rows.firstEmptyLine(),
                     rows.emptyRows());
    }
    if (rows.unclosedRows() > 0) {
        summary.skip("a quote opened in the row is never closed", rows.unclosedLine(),
                     rows.unclosedRows());
    }
}

}  // namespace ledgerly
