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
    if (rows.unclosedLine() > 0) {
        summary.skip(
            "a quote opened in the row is never closed, so the rest of the file was not read",
            rows.unclosedLine());
    }
}

}  // namespace ledgerly
