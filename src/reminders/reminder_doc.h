#pragma once
// The reminder document (.REM with its .DTR table and .DRX index): the list-document files and
// working copy of every list kind, plus the reminder items of the document file: print choices,
// three print fonts, the to-do list, six colours and the list of pending alarms.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/font_desc.h"
#include "store/list_doc.h"

namespace ledgerly {

// One to-do item: its text and the value the to-do list keeps with it (priority and check).
struct ToDoItem {
    std::int32_t value = 0;
    std::string text;

    bool operator==(const ToDoItem&) const = default;
};

// Colours as 32-bit RGB values, red in the low byte.
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

struct ReminderColors {
    enum { Weekend, Today, Weekday, HasReminder, ToDoNormal, ToDoChecked, Count };
    std::array<ColorRef, Count> value = {rgb(0, 180, 0), rgb(0, 0, 255), rgb(0, 0, 0),
                                         rgb(255, 0, 0), rgb(255, 0, 0), rgb(0, 0, 0)};

    bool operator==(const ReminderColors&) const = default;
};

// The reminder items of the document file after the option string, in file order.
struct ReminderDocHeader {
    static constexpr std::int16_t kLayoutA = 1144;
    static constexpr std::int16_t kLayoutB = 1145;

    std::int16_t printFormat = 2;  // 0 daily, 1 weekly, 2 monthly, 3 yearly
    std::int16_t printLayout = kLayoutA;
    FontDesc bodyFont;
    FontDesc headingFont;
    FontDesc smallFont;
    std::vector<ToDoItem> toDoItems;
    ReminderColors colors;
    std::vector<std::int32_t> alarmList;  // identifiers of reminders whose alarm is pending

    bool operator==(const ReminderDocHeader&) const = default;
};

class CReminderDoc : public CListDoc {
public:
    static constexpr const char* kDefaultOptions = "0711000000";
    // The most to-do items and alarm entries a document file counts (16-bit counts).
    static constexpr std::size_t kMaxListItems = 0xFFFF;

    CReminderDoc();

    ReminderDocHeader& header() { return header_; }
    const ReminderDocHeader& header() const { return header_; }

    // The view owns the to-do list once shown; saving then asks it for the items. Without a
    // source the items of the header are written.
    void setToDoSource(std::function<std::vector<ToDoItem>()> source) {
        toDoSource_ = std::move(source);
    }
    // Hands the to-do items read from the file to the view, which keeps them from now on.
    std::vector<ToDoItem> takeToDoItems() { return std::exchange(header_.toDoItems, {}); }

    // The fonts of a new document for a printer of printerDpiY dots per inch.
    static FontDesc defaultFont(const char* face, int points, int printerDpiY);

    // The reminder items after the option string, in file order.
    static void writeHeaderItems(ArchiveWriter& out, const ReminderDocHeader& header);

protected:
    std::string defaultOptionString() const override { return kDefaultOptions; }
    void setKindDefaults(int printerDpiY) override;
    void writeKindItems(ArchiveWriter& out) const override;
    void readKindItems(ArchiveReader& in) override;
    void setFixedFontMembers() override;

private:
    ReminderDocHeader header_;
    std::function<std::vector<ToDoItem>()> toDoSource_;
};

}  // namespace ledgerly
