"""Export and merge from the keyboard: a directory exported as text, then merged into another."""

from ledgerly_e2e import Flow

ADD = "Add Item To List"
WINDOW = r"Ledgerly - Telephones: "


class ExchangeFlow(Flow):
    def add(self, first, last):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(first)
        self.key("Tab")
        self.type(last)
        self.key("Return")
        self.wait_window(WINDOW)

    def test_export_and_merge(self):
        with self.step("a directory of two entries"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
            self.add("Ada", "Lovelace")
            self.add("Alan", "Turing")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exported as text with Ctrl+E"):
            self.key("ctrl+e")
            self.wait_window("Export Telephone List")
            self.key("Return")
            self.wait_window("Export to:")
            self.type(self.path("people.txt"))
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_file("people.txt", lambda data: b"Lovelace" in data and b"Turing" in data)
        with self.step("saved as first.phn"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("first.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*first")
        with self.step("a second directory takes the first with Ctrl+M"):
            self.key("ctrl+n")
            self.wait_window("Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW)
            self.add("Grace", "Hopper")
            self.key("ctrl+m")
            self.wait_window("Select file to merge:")
            self.type(self.path("first.phn"))
            self.key("Return")
            self.wait_window(WINDOW)
            self.wait_status("3 items visible/3 items in file.")
        with self.step("saved and read back"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("merged.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*merged")
            self.wait_file("merged.DTP")
            names = sorted(r["LNAME"] for r in self.read_table(self.path("merged.DTP")))
            self.assertEqual(names, ["Hopper", "Lovelace", "Turing"])
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
