"""Documents opened as a file manager opens them (gio open): by their type, through the desktop
entry, several at once, and into the program already running in the session."""

import os
import shutil
import subprocess

from ledgerly_e2e import PROGRAM, TIMEOUT, E2EError, Flow, _poll
from test_reminder_print import rem_file

SOURCE = os.environ.get("LEDGERLY_SOURCE_DIR", "")


class OpenFromFileManagerFlow(Flow):
    def setUp(self):
        super().setUp()
        # The package's document types and desktop entry, its Exec naming the built program,
        # installed as a user's own data.
        self.data = os.path.join(self.dir, "data")
        os.makedirs(os.path.join(self.data, "mime", "packages"))
        os.makedirs(os.path.join(self.data, "applications"))
        shutil.copy(os.path.join(SOURCE, "packaging", "ledgerly-mime.xml"),
                    os.path.join(self.data, "mime", "packages", "ledgerly.xml"))
        with open(os.path.join(SOURCE, "packaging", "ledgerly.desktop")) as f:
            entry = f.read()
        self.assertIn("\nExec=ledgerly %F\n", entry)
        entry = entry.replace("\nExec=ledgerly ", "\nExec=%s " % PROGRAM)
        with open(os.path.join(self.data, "applications", "ledgerly.desktop"), "w") as f:
            f.write(entry)
        subprocess.run(["update-mime-database", os.path.join(self.data, "mime")], check=True,
                       capture_output=True)
        subprocess.run(["update-desktop-database", os.path.join(self.data, "applications")],
                       check=True, capture_output=True)
        self.launched = []

    def tearDown(self):
        for pid in self.launched:
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
        super().tearDown()

    def environ(self):
        home = self.home
        return self.display.environ({
            "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_RUNTIME_DIR": self.runtime, "TMPDIR": self.tmp, "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
            "XDG_DATA_HOME": self.data, "XDG_DATA_DIRS": "/usr/local/share:/usr/share"})

    def gio(self, *args):
        """Runs gio; what it prints, and the output of a program it starts, go to files."""
        with self.log("gio.out") as out, self.log("ledgerly.err") as err:
            start = out.tell()
            p = subprocess.run(["gio", *args], cwd=self.docs, env=self.environ(), stdout=out,
                               stderr=err, timeout=TIMEOUT)
        if p.returncode != 0:
            raise E2EError("gio %s failed (see ledgerly.err)" % " ".join(args))
        with open(os.path.join(self.dir, "gio.out"), "rb") as f:
            f.seek(start)
            return f.read().decode()

    def document(self, name):
        with open(self.path(name), "wb") as f:
            f.write(rem_file("0711000000", 2, 1144, []))
        return self.path(name)

    def program_windows(self):
        """The process ids of the program's top-level windows."""
        found = self.x("search", "--onlyvisible", "--name", "^Ledgerly", check=False).split()
        return {self.x("getwindowpid", w, check=False) for w in found} - {""}

    def test_documents_open_in_the_running_program(self):
        first, second, third, fourth = (
            self.document(n) for n in ("first.rem", "second.rem", "third.rem", "fourth.rem"))
        with self.step("the document types are known by their extension"):
            self.assertIn("application/x-ledgerly-reminders",
                          self.gio("info", "-a", "standard::content-type", first))
            self.assertIn("ledgerly.desktop", self.gio("mime", "application/x-ledgerly-reminders"))
        with self.step("two documents at once start the program with both"):
            self.gio("open", first, second)
            self.wait_window(r"(?i)Ledgerly - second\.rem")
            pids = _poll("one program's windows", self.program_windows)
            self.assertEqual(len(pids), 1, pids)
            self.launched = [int(p) for p in pids]
        with self.step("a third document goes to the running program"):
            self.gio("open", third)
            self.wait_window(r"(?i)Ledgerly - third\.rem")
            self.assertEqual(self.program_windows(), {str(p) for p in self.launched})
            windows = self.menu_states("Window")
            for name in ("first.rem", "second.rem", "third.rem"):
                self.assertTrue(any(name in item.lower() for item in windows), (name, windows))
        with self.step("without a session bus a start runs on its own"):
            env = self.environ()
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            lone = subprocess.Popen([PROGRAM, fourth], cwd=self.docs, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.launched.append(lone.pid)
            _poll("a second program's window",
                  lambda: str(lone.pid) in self.program_windows() or lone.poll() is not None)
            self.assertIsNone(lone.poll(), "the lone start ended")
