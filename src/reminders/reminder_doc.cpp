/*
 * Reads and writes the reminder-specific items of the document file and sets the defaults of a new
 * document. Writing and reading must walk the same sequence: print format, print layout, three
 * fonts, counted to-do items, six colours with no count, then counted alarm identifiers stored as
 * decimal text. Reading fills a local header and replaces the document's header only when the
 * whole sequence was read without failure. A to-do source set by the view takes the place of the
 * header's own to-do items when saving.
 */
#include "reminders/reminder_doc.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "platform/print/font_scale.h"
#include "reminders/reminder_table.h"
#include "store/document_font.h"

namespace ledgerly {

namespace {

// An alarm entry is an identifier as decimal text; anything else names no reminder.
bool parseIdentifier(const std::string& text, std::int32_t* id) {
    // An empty entry would make strtol return 0 with end at the terminator, which would look like
    // identifier 0, so it is rejected first.
    if (text.empty()) {
        return false;
    }
    // strtol sets errno only on overflow and never clears it, so errno is reset before the call to
    // tell a real overflow from an old one.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A trailing character rejects the entry ("12x" fails). long may be wider than 32 bits, so a
    // value that parses can still fall outside int32 and is refused too.
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    *id = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

CReminderDoc::CReminderDoc() : CListDoc(kReminderKind) {}

FontDesc CReminderDoc::defaultFont(const char* face, int points, int printerDpiY) {
    FontDesc font;
    // A negative height gives the character height in device units for the printer. For example,
    // 12 points at 600 dpi gives -(12 * 600 / 72) = -100.
    font.height = -mulDiv(points, printerDpiY, 72);
    font.weight = 400;
    font.faceName = QString::fromLatin1(face);
    ledgerly::setFixedFontMembers(font);
    return font;
}

const TableLayout* CReminderDoc::tableLayout() const {
    return &ReminderTable::layout();
}

void CReminderDoc::setKindDefaults(int printerDpiY) {
    // Resets every item to its default first (print format 2, layout 1144, the six colours, empty
    // lists), then puts in the printer-dependent fonts.
    header_ = ReminderDocHeader{};
    header_.bodyFont = defaultFont("Arial", 12, printerDpiY);
    header_.headingFont = defaultFont("Arial", 24, printerDpiY);
    header_.smallFont = defaultFont("Courier New", 9, printerDpiY);
}

void CReminderDoc::setFixedFontMembers() {
    ledgerly::setFixedFontMembers(header_.bodyFont);
    ledgerly::setFixedFontMembers(header_.headingFont);
    ledgerly::setFixedFontMembers(header_.smallFont);
}

void CReminderDoc::writeKindItems(ArchiveWriter& out) const {
    if (toDoSource_) {
        // The copy keeps this const method from touching header_. The items the view holds are
        // written, and the header keeps whatever it had.
        ReminderDocHeader h = header_;
        h.toDoItems = toDoSource_();
        writeHeaderItems(out, h);
    } else {
        writeHeaderItems(out, header_);
    }
}

void CReminderDoc::writeHeaderItems(ArchiveWriter& out, const ReminderDocHeader& h) {
    out.writeI16(h.printFormat);
    out.writeI16(h.printLayout);
    writeDocumentFont(out, h.bodyFont);
    writeDocumentFont(out, h.headingFont);
    writeDocumentFont(out, h.smallFont);
    // The counts are 16-bit; the lists never grow past them (the view refuses more).
    const std::size_t toDo = std::min(h.toDoItems.size(), kMaxListItems);
    // Clamping before the cast keeps the count from wrapping. Items past 0xFFFF would not be
    // written, so the count always matches what follows.
    out.writeU16(static_cast<std::uint16_t>(toDo));
    for (std::size_t i = 0; i < toDo; ++i) {
        out.writeI32(h.toDoItems[i].value);
        out.writeText(h.toDoItems[i].text);
    }
    // The colours are written without a count because the array always holds exactly
    // ReminderColors::Count values.
    for (ColorRef c : h.colors.value) {
        out.writeU32(c);
    }
    const std::size_t alarms = std::min(h.alarmList.size(), kMaxListItems);
    out.writeU16(static_cast<std::uint16_t>(alarms));
    for (std::size_t i = 0; i < alarms; ++i) {
        // Each identifier is written as text, such as "42". readKindItems parses it back with
        // parseIdentifier.
        out.writeText(std::to_string(h.alarmList[i]));
    }
}

void CReminderDoc::readKindItems(ArchiveReader& in) {
    ReminderDocHeader h;
    in.readI16(&h.printFormat);
    in.readI16(&h.printLayout);
    readDocumentFont(in, h.bodyFont);
    readDocumentFont(in, h.headingFont);
    readDocumentFont(in, h.smallFont);
    std::uint16_t count = 0;
    in.readU16(&count);
    // The loop also stops when the reader fails, so a corrupt count such as 65535 on a short file
    // ends at the first failed read.
    for (std::uint16_t i = 0; i < count && !in.failed(); ++i) {
        ToDoItem item;
        in.readI32(&item.value);
        in.readText(&item.text);
        h.toDoItems.push_back(std::move(item));
    }
    for (ColorRef& c : h.colors.value) {
        in.readU32(&c);
    }
    count = 0;
    in.readU16(&count);
    // A reminder named more than once is pending once: its alarm rings once.
    std::unordered_set<std::int32_t> pending;
    for (std::uint16_t i = 0; i < count && !in.failed(); ++i) {
        std::string text;
        std::int32_t id = 0;
        in.readText(&text);
        // An entry that does not parse is still read, so the file stays in step, but it is
        // dropped. For the entries "7", "x", "7", "9" the list becomes [7, 9].
        if (parseIdentifier(text, &id) && pending.insert(id).second) {
            h.alarmList.push_back(id);
        }
    }
    // On a failed read the previous header stays as it was, with no partial mix of old and new
    // items.
    if (!in.failed()) {
        header_ = std::move(h);
    }
}

}  // namespace ledgerly
