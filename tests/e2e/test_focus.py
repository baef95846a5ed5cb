"""The keyboard comes back after every dialog and message box, and a new window takes it.

The fault this guards against comes and goes with timing, so each round trip runs many times."""

from ledgerly_e2e import Flow

PHONES = r"Ledgerly - Telephones: "
ROUNDS = 8


class FocusFlow(Flow):
    def test_keys_work_after_every_dialog(self):
        with self.step("a new directory"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(PHONES + "Untitled1")
        for i in range(ROUNDS):
            with self.step("entry dialog, round %d" % i):
                self.key("ctrl+a")
                self.wait_window("Add Item To List")
                self.type("N%d" % i)
                self.key("Return")
                self.wait_window(PHONES)
            with self.step("find dialog cancelled, round %d" % i):
                self.key("ctrl+c")
                self.wait_window("Find Item")
                self.key("Escape")
                self.wait_window(PHONES)
            with self.step("message box, round %d" % i):
                self.key("ctrl+b")  # the question before a delete
                self.wait_window(r"Ledgerly$")
                self.key("Escape")
                self.wait_window(PHONES)
            with self.step("About box, round %d" % i):
                self.key("alt+h")
                self.key("a")
                self.wait_window("About")
                self.key("Escape")
                self.wait_window(PHONES)
            with self.step("File New creates a window that takes the keyboard, round %d" % i):
                self.key("ctrl+n")
                self.wait_window("Ledgerly  Documents")
                self.key("Return")
                self.wait_window(PHONES + "Untitled%d" % (i + 2))
        with self.step("an entry added in the last new window"):
            self.key("ctrl+a")
            self.wait_window("Add Item To List")
            self.type("Last")
            self.key("Return")
            self.wait_window(PHONES + "Untitled%d" % (ROUNDS + 1))
            self.wait_status("1 items visible/1 items in file.")

    def test_typing_goes_on_in_a_text_window_after_dialogs(self):
        with self.step("a text document"):
            self.start(window="Ledgerly  Documents")
            self.key("Down", "Down", "Down", "Return")
            self.wait_window("Ledgerly - Text: Untitled1")
        for i in range(ROUNDS):
            with self.step("save dialog cancelled, round %d" % i):
                self.type("a%d " % i)
                self.key("ctrl+s")
                self.wait_window("Save As")
                self.key("Escape")
                self.wait_window("Ledgerly - Text: ")
        with self.step("everything typed reaches the file"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("typed.txt"))
            self.key("Return")
            data = self.wait_file("typed.txt")
            self.assertEqual(data, "".join("a%d " % i for i in range(ROUNDS)).encode())

