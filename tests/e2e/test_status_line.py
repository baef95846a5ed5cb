"""The status line as the program starts."""

from ledgerly_e2e import Flow


class StatusLineFlow(Flow):
    def test_caps_lock_shows_before_any_key_reaches_the_program(self):
        with open(self.path("note.txt"), "w") as f:
            f.write("x")
        with self.step("Caps Lock on, then the program starts with a document"):
            self.key("Caps_Lock", clear=False)
            self.start(self.path("note.txt"))
        with self.step("CAP is shown without a key press"):
            self.wait_status("CAP")
