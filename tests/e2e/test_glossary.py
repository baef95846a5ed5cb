"""Glossaries by keyboard only: add, edit, find, delete, save, close, reopen."""

import datetime

from ledgerly_e2e import Flow

ADD = "Add Glossary"
WINDOW = r"Ledgerly - Glossaries: "


class GlossaryFlow(Flow):
    def add(self, title, source, text, date=None):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(title)
        self.key("Tab")
        self.type(source)
        self.key("Tab")
        if date:
            # Month, day and year lists, chosen by typing their first characters; the year
            # before the day, since a day the month lacks in the year shown is cut to its last.
            month, day, year = date
            self.type(month)
            self.key("Tab", "Tab")
            self.type(year)
            self.key("shift+Tab")
            self.type(day)
            self.key("Tab", "Tab")
        else:
            self.key("Tab", "Tab", "Tab")
        self.type(text)
        self.key("Return")  # a new line in the text
        self.type("end")
        self.key("Tab", "Return")  # the Add button
        self.wait_window(WINDOW)

    def test_glossary_by_keyboard(self):
        with self.step("a new glossary from the chooser"):
            self.start(window="Ledgerly  Documents")
            self.key("Down", "Return")  # the second kind: a glossary list
            self.wait_window(WINDOW + "Untitled1")
            self.wait_status("0 items visible/0 items in file.")
        with self.step("three entries added with Ctrl+A"):
            self.add("apple", "Fruit", "red and round")
            self.add("Walnut", "Tree", "a hard shell", ("Feb", "29", "2024"))
            self.add("pear", "Fruit", "sweet", ("Dec", "31", "2199"))
            self.wait_status("3 items visible/3 items in file.")
        with self.step("menus enabled as the list has entries"):
            states = self.menu_states("File")
            for item in ("Export File...", "Import File...", "Print > Glossary",
                         "Print > Diskette Labels"):
                self.assertTrue(states[item], states)
            data = self.menu_states("Data")
            self.assertTrue(data["Preferences..."], data)
            self.assertTrue(data["Set Printer Font..."], data)
            self.assertTrue(data["Merge..."], data)
        with self.step("the preferences name their orders"):
            self.key("ctrl+p")
            self.wait_window("Preferences")
            radios = [n.name for n in self.find_accessible("radio button")]
            self.assertIn("Date - Title - Subject", radios)
            self.assertIn("Z to A", radios)
            self.key("Escape")
            self.wait_window(WINDOW)
        with self.step("the last entry edited with Ctrl+U"):
            self.key("ctrl+u")
            self.wait_window(ADD)
            self.key("ctrl+a")  # select the title and type over it
            self.type("Pecan")
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("found with Find"):
            self.key("ctrl+c")
            self.wait_window("Find Item")
            self.type("apple")
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_status("1 items visible/3 items in file.")
        with self.step("the found entry deleted with Ctrl+B"):
            self.key("ctrl+b")
            self.wait_window(r"Ledgerly$")  # the question
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_status("0 items visible/2 items in file.")
        with self.step("the whole list back with Ctrl+Z"):
            self.key("ctrl+z")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("saved with Ctrl+S"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("words.gls"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*words")
            self.wait_file("words.gls")
        with self.step("closed with Ctrl+F4"):
            self.key("ctrl+F4")
            self.wait_window(r"Ledgerly$")
        with self.step("reopened with Ctrl+O"):
            self.key("ctrl+o")
            self.wait_window("Open")
            self.type(self.path("words.gls"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*words")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
        with self.step("the table on disk"):
            import dbfread
            # The deleted entry was only marked in the working copy; the save packed it away.
            self.assertEqual(len(dbfread.DBF(self.path("words.DTG"), load=True).deleted), 0)
            rows = self.read_table(self.path("words.DTG"))
            got = sorted((r["TITLE"], r["SUBJECT"], r["THEDATE"], r["GLOSSARY"], r["RECID"])
                         for r in rows)
            self.assertEqual(got, [
                ("Pecan", "Fruit", datetime.date(2199, 12, 31), "sweet\r\nend", 3),
                ("Walnut", "Tree", datetime.date(2024, 2, 29), "a hard shell\r\nend", 2),
            ])
