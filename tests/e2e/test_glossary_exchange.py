"""Glossary exchange and printing from the keyboard: a glossary exported as a database file,
imported back into a new glossary, merged into the first, and printed in both print kinds."""

import datetime

from ledgerly_e2e import Flow

ADD = "Add Glossary"
WINDOW = r"Ledgerly - Glossaries: "
SAVED = r"Ledgerly - .*first"


class GlossaryExchangeFlow(Flow):
    def add(self, title, source, text, date):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(title)
        self.key("Tab")
        self.type(source)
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

    def test_export_import_merge_and_print(self):
        with self.step("a glossary of two entries"):
            self.start(window="Ledgerly  Documents")
            self.key("Down", "Return")
            self.wait_window(WINDOW + "Untitled1")
            self.add("apple", "Fruit", "red and round", ("Feb", "29", "2024"))
            self.add("Oak", "Tree", "an old one", ("Jan", "5", "1993"))
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exported as a database file with Ctrl+E"):
            self.key("ctrl+e")
            self.wait_window("Export Glossary List")
            self.key("Tab", "Tab", "Tab", "Tab", "Down")  # from the first box to "Database"
            self.key("Return")
            self.wait_window("Export to:")
            self.type(self.path("words.txt"))
            self.key("Return")
            self.wait_window(WINDOW)
            data = self.wait_file("words.txt", lambda d: b"Oak" in d)
            self.assertEqual(data, b"Apple\tFruit\t2\t29\t2024\tred and round\r\n"
                                   b"Oak\tTree\t1\t5\t1993\tan old one\r\n")
        with self.step("saved as first.gls"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("first.gls"))
            self.key("Return")
            self.wait_window(SAVED)
            self.wait_file("first.gls")
        with self.step("imported into a new glossary with Ctrl+I"):
            self.key("ctrl+i")
            self.wait_window("Import Glossary List")
            self.key("Return")  # all fields, TAB and Return
            self.wait_window("Select File to Import:")
            self.type(self.path("words.txt"))
            self.key("Return")
            self.wait_window("Save Imported File To:")
            self.type(self.path("imported.gls"))
            self.key("Return")
            self.wait_window(r"Ledgerly$")  # the summary
            self.key("Return")
            self.wait_window(SAVED)
            rows = self.read_table(self.path("imported.DTG"))
            got = sorted((r["TITLE"], r["THEDATE"], r["RECID"]) for r in rows)
            self.assertEqual(got, [("Apple", datetime.date(2024, 2, 29), 1),
                                   ("Oak", datetime.date(1993, 1, 5), 2)])
        with self.step("the import merged back with Ctrl+M"):
            self.key("ctrl+m")
            self.wait_window("Select file to merge:")
            self.type(self.path("imported.gls"))
            self.key("Return")
            self.wait_window(SAVED)
            self.wait_status("4 items visible/4 items in file.")
        with self.step("diskette labels chosen with Ctrl+L"):
            self.key("ctrl+l")
            self.wait_window("Diskette Labels")
            self.key("Return")  # "Print" with the settings as they are
            self.wait_window(r"^Print")
            self.key("Escape")  # no printer job: the command line prints below
            self.wait_window(SAVED)
            self.key("ctrl+s")  # the print kind and the merged entries kept in first.gls
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
        with self.step("the merged table on disk"):
            rows = self.read_table(self.path("first.DTG"))
            got = sorted((r["TITLE"], r["RECID"]) for r in rows)
            self.assertEqual(got, [("Apple", 1), ("Apple", 3), ("Oak", 2), ("Oak", 4)])
        with self.step("labels printed from the command line"):
            code, err = self.run_program("--print-to", self.path("labels.pdf"),
                                         self.path("first.gls"))
            self.assertEqual(code, 0, err)
            text = self.pdftotext(self.path("labels.pdf"))
            self.assertEqual(text.count("Apple"), 2, text)
            self.assertIn("02/29/2024", text)
            self.assertNotIn("Title:", text)
        with self.step("the glossary list printed from the command line"):
            code, err = self.run_program("--print-to", self.path("list.pdf"),
                                         self.path("imported.gls"))
            self.assertEqual(code, 0, err)
            text = self.pdftotext(self.path("list.pdf"))
            for shown in ("Title:", "Apple", "Thursday, February 29, 2024", "red and round",
                          "Tuesday, January 05, 1993"):
                self.assertIn(shown, text)
