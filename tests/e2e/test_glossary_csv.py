"""A glossary to CSV through the File menu, and the file into another glossary through the
column dialog. The export is read with Python's csv module; the glossary that imported it is
saved and read back with dbfread."""

import csv
import datetime

from ledgerly_e2e import Flow

ADD = "Add Glossary"
WINDOW = r"Ledgerly - Glossaries: "


class GlossaryCsvFlow(Flow):
    def add(self, title, subject, text, date):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(title)
        self.key("Tab")
        self.type(subject)
        self.key("Tab")
        month, day, year = date
        self.type(month)
        self.key("Tab", "Tab")
        self.type(year)
        self.key("shift+Tab")
        self.type(day)
        self.key("Tab", "Tab")
        self.type(text)
        self.key("Tab", "Return")  # the Add button
        self.wait_window(WINDOW)

    def test_csv_out_and_in(self):
        with self.step("a glossary of two entries"):
            self.start(window="Ledgerly  Documents")
            self.key("Down", "Return")
            self.wait_window(WINDOW + "Untitled1")
            self.add("Oak, \"old\"", "Tree; wood", "roots, bark and \"leaves\"", ("Jan", "5", "1993"))
            self.add("apple", "Fruit", "red and round", ("Feb", "29", "2024"))
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exported as CSV"):
            self.choose("File", "Export CSV...")
            self.wait_window("Export CSV to:")
            self.type(self.path("words.csv"))
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_file("words.csv", lambda d: b"round" in d)
            with open(self.path("words.csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f))
            self.assertEqual(rows, [
                ["Title", "Subject", "Date", "Glossary"],
                ["Apple", "Fruit", "2024-02-29", "red and round"],
                ["Oak, \"old\"", "Tree; wood", "1993-01-05", "roots, bark and \"leaves\""],
            ])
        with self.step("a second glossary imports it through the column dialog"):
            self.key("ctrl+n")
            self.wait_window("Ledgerly  Documents")
            self.key("Down", "Return")
            self.wait_window(WINDOW + "Untitled2")
            self.choose("File", "Import CSV...")
            self.wait_window("Select CSV File to Import:")
            self.type(self.path("words.csv"))
            self.key("Return")
            self.wait_window("Import CSV")
            # The encoding and the delimiter, then the field of each column, guessed from the
            # header row.
            boxes = [n.name for n in self.find_accessible("combo box")]
            self.assertEqual(boxes[:6], ["Automatic", "Comma", "Title", "Subject", "Date", "Glossary"])
            self.key("Return")
            self.message("2 entries imported, 0 skipped", WINDOW)
            self.wait_status("2 items visible/2 items in file.")
        with self.step("saved and read back"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("imported.gls"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*imported")
            self.wait_file("imported.DTG")
            rows = self.read_table(self.path("imported.DTG"))
            got = sorted((r["TITLE"], r["SUBJECT"], r["THEDATE"], r["GLOSSARY"], r["RECID"])
                         for r in rows)
            self.assertEqual(got, [
                ("Apple", "Fruit", datetime.date(2024, 2, 29), "red and round", 1),
                ("Oak, \"old\"", "Tree; wood", datetime.date(1993, 1, 5),
                 "roots, bark and \"leaves\"", 2),
            ])
        with self.step("exit, leaving the first glossary unsaved"):
            self.key("alt+F4")
            self.wait_window(r"Ledgerly$")  # save the changes of Untitled1?
            self.key("alt+n")
            self.programs[-1].wait_exit()
