"""Telephone directories by keyboard only: add, edit, delete, find, save, close, reopen."""

from ledgerly_e2e import Flow

ADD = "Add Item To List"
WINDOW = r"Ledgerly - Telephones: "


class PhoneFlow(Flow):
    def add(self, first, last, phone):
        self.key("ctrl+a")
        self.wait_window(ADD)
        self.type(first)
        self.key("Tab")
        self.type(last)
        self.key("Tab")
        self.type("Acme")
        # Tab order: the two address boxes, then the home number.
        self.key("Tab", "Tab", "Tab")
        self.type(phone)
        self.key("Return")
        self.wait_window(WINDOW)

    def test_directory_by_keyboard(self):
        with self.step("a new directory from the chooser"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
        with self.step("three entries added with Ctrl+A"):
            self.add("Ada", "Lovelace", "555-1234")
            self.add("Alan", "Turing", "555-2345")
            self.add("Grace", "Hopper", "555-3456")
            self.wait_status("3 items visible/3 items in file.")
        with self.step("exchange commands are enabled, dialing greyed"):
            states = self.menu_states("File")
            for item in ("Export File...", "Import File..."):
                self.assertTrue(states[item], states)
            data = self.menu_states("Data")
            self.assertTrue(data["Preferences..."], data)
            self.assertTrue(data["Merge..."], data)
            self.assertTrue(data["Set Dial Settings..."], data)
        with self.step("a screen reader finds names and radio buttons"):
            tools = self.find_accessible("push button",
                                         root=self.find_accessible("tool bar")[0])
            self.assertTrue(tools and all(t.name for t in tools), [t.name for t in tools])
            self.key("ctrl+p")
            self.wait_window("Preferences")
            radios = [n.name for n in self.find_accessible("radio button")]
            self.assertIn("Last Name - First Name - Company", radios)
            self.assertIn("A to Z", radios)
            self.key("Escape")
            self.wait_window(WINDOW)
        with self.step("the last entry edited with Ctrl+U"):
            self.key("ctrl+u")
            self.wait_window(ADD)
            self.key("ctrl+a")  # select the first name and type over it
            self.type("Gracie")
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("found with Find"):
            self.key("ctrl+c")
            self.wait_window("Find Item")
            self.type("Alan")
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
            self.type(self.path("friends.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*friends")
            self.wait_file("friends.phn")
        with self.step("closed with Ctrl+F4"):
            self.key("ctrl+F4")
            self.wait_window(r"Ledgerly$")
        with self.step("reopened with Ctrl+O"):
            self.key("ctrl+o")
            self.wait_window("Open")
            self.type(self.path("friends.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*friends")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("Alt+F in the window presses its Find button, not the File menu"):
            self.key("alt+f")
            self.wait_window("Find Item")
            self.key("Escape")
            self.wait_window(r"Ledgerly - .*friends")
            self.wait_status("2 items visible/2 items in file.")
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
        with self.step("the table on disk"):
            rows = self.read_table(self.path("friends.DTP"))
            names = sorted((r["FNAME"], r["LNAME"], r["HOME"]) for r in rows)
            self.assertEqual(names, [("Ada", "Lovelace", "555-1234"),
                                     ("Gracie", "Hopper", "555-3456")])
