"""Multi-line values through the telephone exchange, from the keyboard: a delimited file whose
values hold CR LF line breaks (TAB between values, "|" between records) is imported, the new
directory is exported as a database file, and that export imported again: every entry comes
back, its line breaks as two blanks."""

from ledgerly_e2e import Flow

WINDOW = r"Ledgerly - Telephones: "
OPENED = r"Ledgerly - .*first"
IMPORT = "Import Telephone List"

SOURCE = (b"anna\tLee\tAcme\r\nLtd\t555-1\t555-2\t555-3\t1 Main St\r\nSpringfield\t"
          b"PO Box 9\r\nCapital\tcall\r\nafter six|"
          b"bob\tRay\tInc\t\t777\t\tHome\r\nTown\tWork\r\nCity\tnote|")
EXPORTED = (b"Anna\tLee\tAcme  Ltd\t555-1\t555-2\t555-3\t1 Main St  Springfield\t"
            b"PO Box 9  Capital\tcall  after six\r\n"
            b"Bob\tRay\tInc\t\t777\t\tHome  Town\tWork  City\tnote\r\n")


class MultiLineExchangeFlow(Flow):
    def check_all_fields(self):
        """From the first check box (First Name), checks the four left unchecked by default
        (Company, Home Address, Business Address, Notes); the focus ends on Notes."""
        self.key("Tab", "Tab", "space", "Tab", "Tab", "space", "Tab", "space", "Tab", "space")

    def import_file(self, source, target, other_record_delimiter, window):
        self.key("ctrl+i")
        self.wait_window(IMPORT)
        self.check_all_fields()
        if other_record_delimiter:
            # Tab enters each delimiter group on its checked button: fields on "Tab", records
            # on "Return"; Down moves to "Other", Tab to its box.
            self.key("Tab", "Tab", "Down", "Tab")
            self.type("|")
        self.key("Return")
        self.wait_window("Select File to Import:")
        self.type(self.path(source))
        self.key("Return")
        self.wait_window("Save Imported File To:")
        self.type(self.path(target))
        self.key("Return")
        self.message("There were      2 records imported.", then=window)

    def test_multi_line_values_survive_the_round_trip(self):
        with open(self.path("source.txt"), "wb") as f:
            f.write(SOURCE)
        with self.step("the file imported with Other | between records"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
            self.import_file("source.txt", "first.phn", True, WINDOW)
            rows = sorted(self.read_table(self.path("first.DTP")), key=lambda r: r["RECID"])
            self.assertEqual([r["LNAME"] for r in rows], ["Lee", "Ray"])
            self.assertEqual(rows[0]["NOTES"], "call\r\nafter six")
            self.assertEqual(rows[1]["ADDRESSB"], "Work\r\nCity")
        with self.step("the imported directory opened"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
            self.start(self.path("first.phn"))
            self.wait_window(OPENED)
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exported as a database file with every field"):
            self.key("ctrl+e")
            self.wait_window("Export Telephone List")
            self.check_all_fields()
            self.key("Tab", "Down")  # "Database  (to be imported)"
            self.key("Return")
            self.wait_window("Export to:")
            self.type(self.path("back.txt"))
            self.key("Return")
            self.wait_window(OPENED)
            data = self.wait_file("back.txt", lambda d: d.count(b"\r\n") >= 2)
            self.assertEqual(data, EXPORTED)
        with self.step("the export imported with the default delimiters"):
            self.import_file("back.txt", "second.phn", False, OPENED)
            rows = sorted(self.read_table(self.path("second.DTP")), key=lambda r: r["RECID"])
            self.assertEqual(len(rows), 2)
            self.assertEqual((rows[0]["FNAME"], rows[0]["ADDRESS"], rows[0]["NOTES"]),
                             ("Anna", "1 Main St  Springfield", "call  after six"))
            self.assertEqual((rows[1]["FNAME"], rows[1]["WORK"], rows[1]["ADDRESSB"]),
                             ("Bob", "777", "Work  City"))
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
