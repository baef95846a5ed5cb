"""Reminders by keyboard: one with an alarm that goes off in its minute, one repeated weekly, a
to-do item; saved, reopened, and the table read back. The program's clock is started at a
chosen moment (LEDGERLY_CLOCK) and runs on in real time, so the alarm's minute comes soon."""

import pyatspi

from ledgerly_e2e import Flow, _poll

WINDOW = r"Ledgerly - Reminders: "
ADD = "Add Reminder"


class ReminderEntryFlow(Flow):
    def labels(self):
        return [n.name for n in self.find_accessible("label") if n.name]

    def set_ten_to_five_past(self):
        """From the text box to the From hour, one hour on to 10, the minute to 00: the To
        lists follow (10:05)."""
        self.key("Tab", "Tab", "Tab", "Tab", "Down", "Tab", "Home")

    def test_entry_repeat_todo_and_alarm(self):
        with self.step("a new reminder list at 9:44:10 on 4 March 2150"):
            self.start(window="Ledgerly  Documents", env={"LEDGERLY_CLOCK": "21500304094410"})
            self.key("alt+r")
            _poll("the reminder kind to be chosen", lambda: any(
                r.getState().contains(pyatspi.STATE_CHECKED)
                for r in self.find_accessible("radio button", "Reminder List")))
            self.key("Return")
            self.wait_window(WINDOW + "Untitled1")
        with self.step("a reminder at 10:00 with its alarm 15 minutes before"):
            self.key("ctrl+a")
            self.wait_window(ADD)
            self.type("Dentist")
            self.set_ten_to_five_past()
            # From the minute: AM/PM, To hour, minute, AM/PM, category, then Set Alarm.
            self.key(*["Tab"] * 6)
            self.key("space", "Tab", "ctrl+a")
            self.type("15")
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("the alarm goes off at 9:45"):
            self.wait_window(r"^Ledgerly$", timeout=90)
            _poll("the alarm's text", lambda: any(
                "Reminder: Wednesday, March 04, 2150 @ 10:00 AM" in t and "Dentist" in t
                for t in self.labels()))
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("a reminder repeated weekly until 25 March"):
            self.key("ctrl+a")
            self.wait_window(ADD)
            self.type("Gym")
            self.set_ten_to_five_past()
            self.key("alt+r")
            self.wait_window("Repeat Reminder")
            self.key("Down")  # Daily to Weekly
            self.key("Tab", "Tab")  # the month, then the day list
            self.key(*["Down"] * 21)  # 4 to 25
            self.key("Return")
            self.wait_window(ADD)
            self.key("alt+a")
            self.wait_window(WINDOW)
            # The alarm turned the window to today's day layout.
            self.wait_status("2 items visible/5 items in file.")
        with self.step("a to-do item"):
            self.key("ctrl+j")
            self.wait_window("Add To Do Item")
            self.type("Buy milk")
            self.key("Return")
            self.wait_window(WINDOW)
        with self.step("saved with Ctrl+S"):
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("plans.rem"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*plans")
            self.wait_file("plans.rem", lambda b: b"Buy milk" in b)
        with self.step("closed and reopened"):
            self.key("ctrl+F4")
            self.wait_window(r"^Ledgerly$")
            self.key("ctrl+o")
            self.wait_window("Open")
            self.type(self.path("plans.rem"))
            self.key("Return")
            self.wait_window(r"Ledgerly - .*plans")
            self.wait_status("5 items visible/5 items in file.")
        with self.step("exit"):
            self.key("alt+F4")
            self.programs[-1].wait_exit()
        with self.step("the table on disk"):
            rows = sorted((r["RECID"], r["REMINDER"], r["RDATE"].strip(), r["ADATE"].strip())
                          for r in self.read_table(self.path("plans.DTR")))
            self.assertEqual(rows, [
                (1, "Dentist", "2150030410001005", "197001010000"),
                (2, "Gym", "2150030410001005", "197001010000"),
                (3, "Gym", "2150031110001005", "197001010000"),
                (4, "Gym", "2150031810001005", "197001010000"),
                (5, "Gym", "2150032510001005", "197001010000"),
            ])
