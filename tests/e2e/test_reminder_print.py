"""Reminder calendars printed into PDF files by the real program, in every format and layout."""

import datetime
import struct

from ledgerly_e2e import Flow

FIRST, SECOND = 1144, 1145


def counted(text):
    data = text.encode("utf-8")
    if len(data) < 255:
        return bytes([len(data)]) + data
    return b"\xff" + struct.pack("<H", len(data)) + data


def font(height, weight, face):
    return struct.pack("<hhBB", height, weight, 0, 0) + counted(face)


def rem_file(options, print_format, layout, todo):
    """A reminder document file: header, print choices, fonts at 300 dpi, to-do items, colours
    and an empty alarm list."""
    out = counted("1.0") + struct.pack("<iI", 100, 0) + counted(options)
    out += struct.pack("<hh", print_format, layout)
    out += font(-50, 400, "Arial") + font(-100, 400, "Arial") + font(-38, 400, "Courier New")
    out += struct.pack("<H", len(todo))
    for value, text in todo:
        out += struct.pack("<i", value) + counted(text)
    out += struct.pack("<6I", 0x00B400, 0xFF0000, 0, 0x0000FF, 0x0000FF, 0)
    return out + struct.pack("<H", 0)


def dtr_file(reminders):
    """The reminder table (dBASE III; REMINDER is a wide 400-byte field). The index is left out:
    the program builds it when it opens the table."""
    fields = [("REMINDER", b"C", 400, 0), ("RDATE", b"C", 20, 0), ("ADATE", b"C", 20, 0),
              ("CATEGORY", b"N", 7, 0), ("RECID", b"N", 12, 0)]
    record_length = 1 + sum(f[2] for f in fields)
    header_length = 32 + 32 * len(fields) + 1
    out = struct.pack("<B3BIHH20x", 3, 126, 1, 1, len(reminders), header_length, record_length)
    for name, kind, width, _ in fields:
        low, high = (width & 0xFF, width >> 8) if kind == b"C" else (width, 0)
        out += name.encode().ljust(11, b"\0") + kind + b"\0" * 4 + bytes([low, high]) + b"\0" * 14
    out += b"\r"
    for recid, (text, rdate) in enumerate(reminders, start=1):
        out += b" " + text.encode().ljust(400) + rdate.encode().ljust(20)
        out += b"197001010000".ljust(20) + b"0".rjust(7) + str(recid).encode().rjust(12)
    return out + b"\x1a"


class ReminderPrintFlow(Flow):
    def document(self, name, print_format, layout, options="0711000000"):
        """A calendar with reminders today, tomorrow and on the 1st of this month."""
        today = datetime.date.today()
        self.today = today
        stamp = lambda day, start, end: day.strftime("%Y%m%d") + start + end
        reminders = sorted([
            ("Dentist appointment", stamp(today, "0900", "1000")),
            ("Second in the half hour", stamp(today, "0910", "0920")),
            ("Budget review", stamp(today, "1400", "1500")),
            ("Month opening", stamp(today.replace(day=1), "0800", "0830")),
        ], key=lambda r: r[1])
        with open(self.path(name + ".rem"), "wb") as f:
            f.write(rem_file(options, print_format, layout, [(1, "1  Renew passport")]))
        with open(self.path(name + ".DTR"), "wb") as f:
            f.write(dtr_file(reminders))
        return self.path(name + ".rem")

    def print_to(self, document):
        pdf = document[:-4] + ".pdf"
        code, err = self.run_program("--print-to", pdf, document)
        self.assertEqual(code, 0, err)
        pages = self.pdftotext(pdf).split("\f")
        return [p for p in pages if p.strip()]

    def test_every_format_prints_from_the_command_line(self):
        today = datetime.date.today()
        long_date = today.strftime("%A, %B %d, %Y")
        month_title = today.strftime("%B %Y")
        sunday = today - datetime.timedelta(days=(today.weekday() + 1) % 7)
        with self.step("daily agenda: rows by half hour, both reminders of 9:00 kept"):
            pages = self.print_to(self.document("agenda", 0, FIRST))
            self.assertEqual(len(pages), 1)
            self.assertIn(long_date, pages[0])
            self.assertIn("To Do List", pages[0])
            self.assertIn("Renew passport", pages[0])
            for text in ("9:00 AM", "09:00am Dentist appointment",
                         "09:10am Second in the half hour", "02:00pm Budget review"):
                self.assertIn(text, pages[0])
        with self.step("daily screen type: the list lines in order"):
            pages = self.print_to(self.document("screen", 0, SECOND))
            self.assertIn("09:00am - 10:00am Dentist appointment", pages[0])
            self.assertNotIn("7:00 AM", pages[0])
        with self.step("weekly on one page, with small calendars"):
            pages = self.print_to(self.document("week", 1, FIRST, "0711000000"))
            self.assertEqual(len(pages), 1)
            self.assertIn("Week of " + sunday.strftime("%A, %B %d, %Y"), pages[0])
            self.assertIn("To Do List:", pages[0])
            self.assertIn("09:00am - 10:00am Dentist appointment", pages[0])
            self.assertIn(month_title, pages[0])
            self.assertRegex(pages[0], r"S +M +Tu +W +Th +F +S")
        with self.step("weekly, one day a page: Sunday to Saturday"):
            pages = self.print_to(self.document("days", 1, SECOND))
            self.assertEqual(len(pages), 7)
            for i, page in enumerate(pages):
                day = sunday + datetime.timedelta(days=i)
                self.assertIn(day.strftime("%A, %B %d, %Y"), page)
                self.assertEqual("Budget review" in page, day == today, i)
        with self.step("monthly on one page, without times"):
            pages = self.print_to(self.document("month", 2, FIRST, "0700000000"))
            self.assertEqual(len(pages), 1)
            self.assertIn(month_title, pages[0])
            self.assertIn("Month opening", pages[0])
            self.assertNotIn("08:00am", pages[0])
        with self.step("monthly, one week a page"):
            pages = self.print_to(self.document("weeks", 2, SECOND))
            first = today.replace(day=1)
            lead = (first.weekday() + 1) % 7
            nxt = (first + datetime.timedelta(days=32)).replace(day=1)
            weeks_in_month = (lead + (nxt - first).days + 6) // 7
            self.assertEqual(len(pages), weeks_in_month)
            self.assertIn("Month opening", pages[0])
        with self.step("yearly on one page: twelve small calendars"):
            pages = self.print_to(self.document("year", 3, FIRST))
            self.assertEqual(len(pages), 1)
            for month in range(1, 13):
                self.assertIn(datetime.date(today.year, month, 1).strftime("%B %Y"), pages[0])
        with self.step("yearly, one month a page"):
            pages = self.print_to(self.document("months", 3, SECOND))
            self.assertEqual(len(pages), 12)
            self.assertIn("January %d" % today.year, pages[0])
            self.assertIn("Month opening", pages[today.month - 1])

    def test_weekly_format_from_the_window(self):
        doc = self.document("window", 2, FIRST)
        sunday = self.today - datetime.timedelta(days=(self.today.weekday() + 1) % 7)
        with self.step("open the calendar"):
            self.start(doc)
        with self.step("Ctrl+W asks for the week's layout; Escape prints nothing"):
            self.key("ctrl+w")
            self.wait_window("Print Selection")
            radios = [n.name for n in self.find_accessible("radio button")]
            for name in ("The Week On One Page", "The Week, One Day Per Page", "Yes", "No"):
                self.assertIn(name, radios)
            self.key("Escape")
            self.wait_window(self.MAIN)
        with self.step("one day a page chosen by keyboard, printed through the print dialog"):
            self.key("ctrl+w")
            self.wait_window("Print Selection")
            self.key("Down", "Return")
            self.wait_window("Print")
            self.key("Return")
            self.wait_file("window.pdf", lambda data: data.rstrip().endswith(b"%%EOF"))
            pages = [p for p in self.pdftotext(self.path("window.pdf")).split("\f") if p.strip()]
            self.assertEqual(len(pages), 7)
            self.assertIn(sunday.strftime("%A, %B %d, %Y"), pages[0])
            self.wait_window(self.MAIN)
