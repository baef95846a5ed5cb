#pragma once
// What the telephone window and the command line share to print a directory: the printout's
// settings from a document and its listed entries, the printer set-up a print mode needs, and
// the whole directory printed into a PDF without a window.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "phones/phone_printout.h"
#include "phones/phone_table.h"
#include "platform/print/printer_setup.h"

namespace ledgerly {

class CPhoneDoc;

// The document's print mode, settings, fonts and option string, with the program's page set-up,
// the current time, and entries read from table by record number in list order; lines are the
// list lines (a name is its line up to a TAB).
FileStatus phonePrintSettings(const CPhoneDoc& doc, const QString& documentName, PhoneTable& table,
                              const std::vector<std::int32_t>& recNos,
                              const std::vector<QString>& lines, PhonePrintSettings& settings);

// The name a directory's labels and rolodex cards keep their sheet under (LabelSheets); empty for
// the other modes.
std::string phoneSheetKind(int mode);

// The printer settings a job of the mode prints with: the program's current printer, turned to
// landscape for envelopes and set to the stock's paper for labels or cards on a stock. The
// program's printer itself is left as it is, so later printouts keep their own settings.
PrinterSetup printerForMode(int mode, const LabelSheet& sheet = {});

// Opens a directory (its working copy only), prints every entry in the list order of its option
// string and in its print mode into a PDF, and removes the working copy. False with a message.
bool printPhoneDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error);

}  // namespace ledgerly
