"""A directory to vCard and CSV through the File menu, and both files into another directory.

The exports are read by independent readers (vobject, Python's csv module); the directory that
imported them is saved and read back with dbfread.
"""

import csv

from ledgerly_e2e import Flow

ADD = "Add Item To List"
WINDOW = r"Ledgerly - Telephones: "


class VCardFlow(Flow):
    def add(self, first, last, company, phone):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(first)
        self.key("Tab")
        self.type(last)
        self.key("Tab")
        self.type(company)
        self.key("Tab", "Tab", "Tab")  # past the two addresses to the home number
        self.type(phone)
        self.key("Return")
        self.wait_window(WINDOW)

    def test_vcard_and_csv_out_and_in(self):
        with self.step("a directory of two entries"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
            self.add("Ada", "Lovelace", "Analytical, Engines; Ltd", "555-1234")
            self.add("Zoe", "O'Neil", "Strasse \"Nord\"", "+49 30 1")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exported as vCard 4.0"):
            self.choose("File", "Export vCard...")
            self.wait_window("Export vCard")
            self.key("Return")
            self.wait_window("Export vCard to:")
            self.type(self.path("people.vcf"))
            self.key("Return")
            self.wait_window(WINDOW)
            data = self.wait_file("people.vcf", lambda d: d.endswith(b"END:VCARD\r\n"))
            import vobject
            cards = list(vobject.readComponents(data.decode("utf-8")))
            self.assertEqual([c.n.value.family for c in cards], ["Lovelace", "O'Neil"])
            self.assertEqual(cards[0].org.value, ["Analytical, Engines; Ltd"])
            self.assertEqual(cards[1].tel.value, "+49 30 1")
            self.assertEqual(cards[1].tel.params["TYPE"], ["home"])
        with self.step("exported as CSV"):
            self.choose("File", "Export CSV...")
            self.wait_window("Export CSV to:")
            self.type(self.path("people.csv"))
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_file("people.csv")
            with open(self.path("people.csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f))
            self.assertEqual(rows[0][:3], ["First Name", "Last Name", "Company"])
            self.assertEqual(rows[2][:4], ["Zoe", "O'Neil", "Strasse \"Nord\"", "+49 30 1"])
        with self.step("a second directory imports the vCard file"):
            self.key("ctrl+n")
            self.wait_window("Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled2")
            self.choose("File", "Import vCard...")
            self.wait_window("Select vCard File to Import:")
            self.type(self.path("people.vcf"))
            self.key("Return")
            self.message("2 contacts imported, 0 skipped", WINDOW)
            self.wait_status("2 items visible/2 items in file.")
        with self.step("and the CSV file through the column dialog"):
            self.choose("File", "Import CSV...")
            self.wait_window("Select CSV File to Import:")
            self.type(self.path("people.csv"))
            self.key("Return")
            self.wait_window("Import CSV")
            # The encoding and the delimiter, then the field of each column, guessed from the
            # header row.
            boxes = [n.name for n in self.find_accessible("combo box")]
            self.assertEqual(boxes[:5], ["Automatic", "Comma", "First Name", "Last Name", "Company"])
            self.key("Return")
            self.message("2 contacts imported, 0 skipped", WINDOW)
            self.wait_status("4 items visible/4 items in file.")
        with self.step("saved and read back"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("imported.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*imported")
            self.wait_file("imported.DTP")
            records = self.read_table(self.path("imported.DTP"))
            got = sorted((r["FNAME"], r["LNAME"], r["COMPANY"], r["HOME"], r["RECID"])
                         for r in records)
            self.assertEqual(got, [
                ("Ada", "Lovelace", "Analytical, Engines; Ltd", "555-1234", 1),
                ("Ada", "Lovelace", "Analytical, Engines; Ltd", "555-1234", 3),
                ("Zoe", "O'Neil", "Strasse \"Nord\"", "+49 30 1", 2),
                ("Zoe", "O'Neil", "Strasse \"Nord\"", "+49 30 1", 4),
            ])
        with self.step("exit, leaving the first directory unsaved"):
            self.key("alt+F4")
            self.wait_window(r"Ledgerly$")  # save the changes of Untitled1?
            self.key("alt+n")
            self.programs[-1].wait_exit()
