/*
 * Builds a reminder printout's inputs from a document and writes print choices back into it. The
 * source returned by reminderTableSource runs a span query on the table each time a page asks for
 * reminders. The settings come from the header fields and the option string, and the store
 * functions write those back and mark the document modified. printReminderDocumentToPdf chains
 * these steps: it opens the document, collects the to-do lines, builds the settings, attaches the
 * source, prints to PDF and releases the working copy.
 */
#include "reminders/reminder_printing.h"

#include <algorithm>

#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_prefs.h"
#include "reminders/reminder_table.h"
#include "store/document_font.h"

namespace ledgerly {

ReminderSource reminderTableSource(TableSource& tables, std::shared_ptr<FileStatus> failure) {
    // tables is captured by reference and failure by shared pointer, so the returned source needs
    // tables to outlive it, and the caller sees failures through its own copy of the pointer.
    return [&tables, failure](CalendarDate first, CalendarDate last) {
        std::vector<PrintedReminder> out;
        ReminderTable table(tables, std::string());
        const FileStatus status =
            table.enumerate(ReminderTable::spanQuery(first, last), [&out](const ListRecord& row) {
                ReminderRecord record;
                ReminderTable::readRecord(row, record);
                // Records whose date cannot be read are dropped, and returning true keeps the
                // enumeration going past them.
                if (record.dateReadable) {
                    out.push_back({record.start.date, record.start.minutes, record.endMinutes,
                                   QString::fromStdString(record.text), record.alarm.has_value()});
                }
                return true;
            });
        // Only the first failure is kept, because a status that is already failed is not
        // overwritten. With a null pointer, the failure is discarded and the reminders read so far
        // are still returned.
        if (!status.ok() && failure && failure->ok()) {
            *failure = status;
        }
        return out;
    };
}

ReminderPrintSettings reminderPrintSettings(const CReminderDoc& doc, CalendarDate shown,
                                            std::vector<QString> toDoLines) {
    const ReminderDocHeader& header = doc.header();
    const std::string& options = doc.optionString();
    // Indexes are zero-based, so index 2 is the option string's third character. A position past
    // the end of the string reads as off.
    auto option = [&options](std::size_t i) { return i < options.size() && options[i] == '1'; };
    ReminderPrintSettings s;
    // An out-of-range stored format snaps to the nearest one, for example 7 becomes Yearly and -1
    // becomes Daily.
    s.format =
        std::clamp<int>(header.printFormat, ReminderPrintout::Daily, ReminderPrintout::Yearly);
    // Any stored layout other than the second one prints as the first.
    s.layout = header.printLayout == ReminderPrintout::kSecondLayout
                   ? ReminderPrintout::kSecondLayout
                   : ReminderPrintout::kFirstLayout;
    s.smallCalendars = option(2);
    s.showTime = showsTimes(options);
    s.startHour = startHourOf(options);
    s.shown = shown;
    s.body = header.bodyFont;
    s.heading = header.headingFont;
    s.small = header.smallFont;
    s.todo = std::move(toDoLines);
    return s;
}

void storePrintChoice(CReminderDoc& doc, int format, int layout, bool smallCalendars) {
    doc.header().printFormat = static_cast<std::int16_t>(format);
    doc.header().printLayout = static_cast<std::int16_t>(layout);
    std::string options = doc.optionString();
    // Pads a short option string with '0' so index 2 exists. For example, "1" becomes "100", then
    // "101" with small calendars on.
    if (options.size() < 3) {
        options.resize(3, '0');
    }
    options[2] = smallCalendars ? '1' : '0';
    doc.setOptionString(options);
    doc.setModified(true);
}

ReminderPrintFonts printFontsFrom(const FontDesc& chosenBody) {
    ReminderPrintFonts fonts{chosenBody, chosenBody, chosenBody};
    // Integer arithmetic rounds toward zero. For example, a body height of 30 gives a heading of
    // 37 and a small font of 22.
    fonts.heading.height = chosenBody.height * 5 / 4;
    fonts.heading.width = chosenBody.width * 5 / 4;
    fonts.heading.weight = 700;
    fonts.small.height = chosenBody.height * 3 / 4;
    fonts.small.width = chosenBody.width * 3 / 4;
    fonts.small.faceName = QStringLiteral("Courier New");
    return fonts;
}

void storePrintFonts(CReminderDoc& doc, const ReminderPrintFonts& fonts) {
    ReminderDocHeader& header = doc.header();
    header.bodyFont = documentFont(fonts.body);
    header.headingFont = documentFont(fonts.heading);
    header.smallFont = documentFont(fonts.small);
    doc.setModified(true);
}

bool printReminderDocumentToPdf(const QString& documentPath, const QString& pdfPath,
                                QString& error) {
    CReminderDoc doc;
    const FileStatus opened =
        doc.openDocumentFiles(documentPath.toStdString(), CListDoc::workingCopyCounter(), true);
    if (!opened.ok()) {
        error = QString::fromStdString(opened.message);
        return false;
    }
    // The to-do list shows the items in the order the file keeps them.
    std::vector<QString> toDo;
    for (const ToDoItem& item : doc.header().toDoItems) {
        toDo.push_back(QString::fromStdString(item.text));
    }
    ReminderPrintSettings settings = reminderPrintSettings(doc, localNow().date, std::move(toDo));
    // The same status object is shared with the source, so a table read failure during printing
    // shows up here after printToPdf returns.
    auto failure = std::make_shared<FileStatus>();
    settings.reminders = reminderTableSource(doc, failure);
    ReminderPrintout printout(std::move(settings));
    const PrintResult result = printToPdf(printout, pdfPath, PrinterSetup::current());
    // The working copy is released before either error is returned, so every path after a
    // successful open cleans it up.
    doc.releaseWorkingCopy();
    // A table read failure is reported in preference to the print result.
    if (!failure->ok()) {
        error = QString::fromStdString(failure->message);
        return false;
    }
    if (!result.ok()) {
        error = result.error();
        return false;
    }
    return true;
}

}  // namespace ledgerly
