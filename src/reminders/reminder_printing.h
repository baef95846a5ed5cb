#pragma once
// What the reminder window and the command line share to print a calendar: the printout's
// settings from a document, the reminders of each page read from the working table, and a whole
// document printed into a PDF without a window.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "reminders/reminder_printout.h"
#include "reminders/reminder_time.h"
#include "store/file_system.h"
#include "store/list_table.h"

namespace ledgerly {

class CReminderDoc;

// Reads the reminders of a span of days from the document's table (tables outlives the source)
// by the span query, in RDATE
// order; reminders whose date cannot be read belong to no day and are left out. The first failure
// is kept in *failure (the span then gives what was read before it).
ReminderSource reminderTableSource(TableSource& tables, std::shared_ptr<FileStatus> failure);

// The document's print format, layout, fonts and option-string choices (small calendars at 3,
// show times at 4, the agenda's start hour at 1 and 2) for the period of shown.
ReminderPrintSettings reminderPrintSettings(const CReminderDoc& doc, CalendarDate shown,
                                            std::vector<QString> toDoLines);

// Stores a choice of the Print Selection dialog in the document: format, layout and the small
// calendars at position 3 of the option string; marks it modified.
void storePrintChoice(CReminderDoc& doc, int format, int layout, bool smallCalendars);

// The three print fonts made from the body font chosen in the font dialog (printer units): the
// heading 5/4 as high and bold, the small font 3/4 as high in Courier New (heights rounded
// toward zero).
struct ReminderPrintFonts {
    FontDesc body;
    FontDesc heading;
    FontDesc small;
};
ReminderPrintFonts printFontsFrom(const FontDesc& chosenBody);
// Stores the three fonts in the document and marks it modified.
void storePrintFonts(CReminderDoc& doc, const ReminderPrintFonts& fonts);

// Opens a reminder document (its working copy only), prints its format and layout for today's
// period into a PDF, and removes the working copy. False with a message.
bool printReminderDocumentToPdf(const QString& documentPath, const QString& pdfPath,
                                QString& error);

}  // namespace ledgerly
