"""Dial settings by keyboard only: chosen, saved with the directory, found again on reopen."""

import pyatspi

from ledgerly_e2e import Flow

WINDOW = r"Ledgerly - Telephones: "
DIAL = "Dial Settings"
# DTR/DSR on, COM3 ("2"), 256k ("C"); the rest as set by default, then the prefix "9".
STORED = b"\x0d110100112C300\x019"


class DialFlow(Flow):
    def test_dial_settings_survive_save_and_reopen(self):
        with self.step("a new directory from the chooser"):
            self.start(window="Ledgerly  Documents")
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
        with self.step("Dial Settings is enabled"):
            data = self.menu_states("Data")
            self.assertTrue(data["Set Dial Settings..."], data)
        with self.step("values chosen with Ctrl+D and saved"):
            self.key("ctrl+d")
            self.wait_window(DIAL)
            self.key("alt+p", "Down", "Down")  # COM3
            self.key("alt+b", "End")  # 256k
            self.key("alt+l", "space")  # DTR/DSR, the first flow box
            # From the last list to the prefix placed below it.
            self.key("alt+s", "Tab")
            self.type("9")
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("the directory saved with Ctrl+S"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("modem.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*modem")
            self.wait_file("modem.phn", lambda data: STORED in data)
        with self.step("closed and reopened"):
            self.key("ctrl+F4")
            self.wait_window(r"Ledgerly$")
            self.key("ctrl+o")
            self.wait_window("Open")
            self.type(self.path("modem.phn"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*modem")
        with self.step("the values shown again"):
            self.key("ctrl+d")
            self.wait_window(DIAL)
            prefix = self.find_accessible("text", "Prefix")
            self.assertEqual([self.accessible_text(p) for p in prefix], ["9"])
            boxes = {b.name: b.getState().contains(pyatspi.STATE_CHECKED)
                     for b in self.find_accessible("check box")}
            self.assertTrue(boxes["DTR/DSR"], boxes)
            self.assertTrue(boxes["RTS/CTS"], boxes)
            self.assertFalse(boxes["XON/XOFF"], boxes)
            self.key("Escape")
            self.wait_window(r"Ledgerly - .*modem")
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
