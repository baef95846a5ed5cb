#pragma once
// What the glossary window and the command line share to print a glossary: the printout's
// settings from a document and its listed entries, and the whole glossary printed into a PDF
// without a window.
#include <QString>
#include <cstdint>
#include <vector>

#include "glossary/glossary_printout.h"
#include "glossary/glossary_table.h"

namespace ledgerly {

class CGlossaryDoc;

// The document's print kind, label settings, print font and list preferences, with the
// program's page set-up, the current time, and entries read from table by record number in list
// order.
FileStatus glossaryPrintSettings(const CGlossaryDoc& doc, const QString& documentName,
                                 GlossaryTable& table, const std::vector<std::int32_t>& recNos,
                                 GlossaryPrintSettings& settings);

// The name a glossary keeps its diskette labels' sheet under (LabelSheets).
constexpr const char* kDisketteSheet = "diskette";

// Diskette labels on a stock print on the stock's paper: sets the program's current printer so
// before their job.
void preparePrinterForGlossary(const GlossaryPrintSettings& settings);

// Opens a glossary (its working copy only), prints every entry in the list order of its
// preferences and in its print kind into a PDF, and removes the working copy. False with a
// message.
bool printGlossaryDocumentToPdf(const QString& documentPath, const QString& pdfPath,
                                QString& error);

}  // namespace ledgerly
