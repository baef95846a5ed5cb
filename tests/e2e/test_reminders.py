"""A reminder calendar by keyboard: created, shown by day, week, month and year, moved past
2038 and back, saved, closed and reopened."""

import datetime

import pyatspi

from ledgerly_e2e import Flow, _poll

WINDOW = r"Ledgerly - Reminders: "


class ReminderFlow(Flow):
    def names(self):
        """The names of every node of the program's accessibility tree."""
        found = set()

        def walk(node, depth):
            if node is None or depth > 40:
                return
            if node.name:
                found.add(node.name)
            for child in node:
                walk(child, depth + 1)

        walk(self.accessible_app(), 0)
        return found

    def wait_caption(self, text):
        seen = set()

        def probe():
            seen.clear()
            seen.update(self.names())
            return text in seen

        try:
            _poll("the calendar to show %r" % text, probe)
        except Exception as e:
            raise AssertionError("%s; shown: %r" % (e, sorted(seen))) from None

    def test_calendar_by_keyboard(self):
        today = datetime.date.today()
        with self.step("a new reminder list from the chooser"):
            self.start(window="Ledgerly  Documents")
            self.key("alt+r")
            # The mnemonic clicks the radio button a moment later; Return must wait for it.
            _poll("the reminder kind to be chosen", lambda: any(
                r.getState().contains(pyatspi.STATE_CHECKED)
                for r in self.find_accessible("radio button", "Reminder List")))
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
        with self.step("the month of today"):
            self.wait_caption(today.strftime("%B %Y"))
            self.wait_caption("Reminders for: " + today.strftime("%B %Y"))
            self.wait_status("0 items visible/0 items in file.")
        with self.step("the commands of the window are there"):
            data = self.menu_states("Data")
            self.assertTrue(data["Preferences..."], data)
            self.assertTrue(data["Set Printer Font..."], data)
            files = self.menu_states("File")
            self.assertTrue(files["Print Preview"], files)
            self.assertTrue(files["Print. > Monthly Format"], files)
            # Without reminders the Delete and Find buttons are hidden.
            shown = {b.name for b in self.find_accessible("push button")
                     if b.getState().contains(pyatspi.STATE_SHOWING)}
            self.assertIn("Add reminder", shown)
            self.assertNotIn("Delete reminder", shown)
            self.assertNotIn("Find...", shown)
        with self.step("Show By Year from the keyboard"):
            # From the calendar: <<, Today, >>, then the Show By list.
            self.key("Tab", "Tab", "Tab", "Tab", "End")
            self.wait_caption("Reminders for: %d" % today.year)
        with self.step("Next past 2038 and Previous back"):
            steps = 2040 - today.year
            self.key(*(["ctrl+h"] * steps))
            self.wait_caption("Reminders for: 2040")
            self.key(*(["ctrl+g"] * steps))
            self.wait_caption("Reminders for: %d" % today.year)
        with self.step("week and day"):
            self.key("Up", "Up")
            sunday = today - datetime.timedelta(days=(today.weekday() + 1) % 7)
            saturday = sunday + datetime.timedelta(days=6)
            self.wait_caption("Week of: %s - %s" % (sunday.strftime("%m/%d/%Y"),
                                                   saturday.strftime("%m/%d/%Y")))
            self.key("Home")
            self.wait_caption("Reminders for: " + today.strftime("%A, %B %d, %Y"))
            self.key("ctrl+h")
            tomorrow = today + datetime.timedelta(days=1)
            self.wait_caption(tomorrow.strftime("%a, %b %d, %Y"))
            self.key("ctrl+t")
            self.wait_caption(today.strftime("%a, %b %d, %Y"))
        with self.step("saved under a name"):
            self.key("alt+f", "a")
            self.wait_window("Save As")
            self.type(self.path("days.rem"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*days")
            self.wait_file("days.rem", lambda data: b"0711000000" in data)
        with self.step("closed and reopened on the month of today"):
            self.key("ctrl+F4")
            self.wait_window(r"Ledgerly$")
            self.key("ctrl+o")
            self.wait_window("Open")
            self.type(self.path("days.rem"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*days")
            self.wait_caption("Reminders for: " + today.strftime("%B %Y"))
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
