"""Drives the built ledgerly under a private X server, as a user would.

A flow file holds unittest cases derived from `Flow`. Each flow gets its own X server (Xvfb picks
a free display), its own window manager (openbox: without one, X keyboard focus is lost whenever a
dialog closes), its own D-Bus session with the accessibility bus (to read what the program shows,
as a screen reader does), and its own HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR, so runs
of several developers at once never meet. Every wait has a time-out; nothing sleeps blindly.
Each failing step leaves a screenshot of the whole screen in the flow's folder of the build tree.
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

PROGRAM = os.environ.get("LEDGERLY_PROGRAM", "")
WORK = os.environ.get("LEDGERLY_E2E_WORK", "")
# Time-outs are generous so that a slow machine (or the sanitizer build) fails only on real faults.
TIMEOUT = float(os.environ.get("LEDGERLY_E2E_TIMEOUT", "20"))


class E2EError(AssertionError):
    pass


def _poll(what, probe, timeout=None):
    """Calls `probe` until it returns something true; raises E2EError naming `what` on time-out."""
    deadline = time.monotonic() + (timeout or TIMEOUT)
    delay = 0.01
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EError("timed out waiting for " + what)
        time.sleep(delay)
        delay = min(delay * 2, 0.2)


class Display:
    """Xvfb + openbox (+ a D-Bus session with the accessibility bus) for one flow."""

    def __init__(self, root):
        self.root = root
        self.procs = []
        self.env = {}

    def start(self):
        read_fd, write_fd = os.pipe()
        with self._log("xvfb") as log:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise E2EError("Xvfb did not start (see xvfb.log)")
                number += chunk
        display = ":" + number.decode().strip()
        self.env["DISPLAY"] = display

        with self._log("dbus") as log:
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--print-address=1"], stdout=subprocess.PIPE, stderr=log)
        self.procs.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        with self._log("at-spi") as log:
            self.procs.append(subprocess.Popen(
                ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                env=self.environ(), stdout=subprocess.DEVNULL, stderr=log))

        env = self.environ()
        with self._log("openbox") as log:
            self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                               stdout=subprocess.DEVNULL, stderr=log))
        _poll("the window manager", lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True).stdout)
        return self

    def _log(self, name):
        return open(os.path.join(self.root, name + ".log"), "ab")

    def environ(self, extra=None):
        env = dict(os.environ)
        env.update(self.env)
        env.update(extra or {})
        return env

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.procs = []


class Ledgerly:
    """One run of the program with private folders; `args` go on its command line."""

    def __init__(self, flow, args=(), env=None):
        self.flow = flow
        home = flow.home
        extra = {
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_RUNTIME_DIR": flow.runtime,
            "TMPDIR": flow.tmp,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        }
        extra.update(env or {})
        with flow.log("ledgerly.out") as out, flow.log("ledgerly.err") as err:
            self.proc = subprocess.Popen([PROGRAM, *args], cwd=flow.docs,
                                         env=flow.display.environ(extra), stdout=out, stderr=err)

    def wait_exit(self, timeout=None):
        try:
            return self.proc.wait(timeout or TIMEOUT)
        except subprocess.TimeoutExpired:
            raise E2EError("the program did not exit")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Flow(unittest.TestCase):
    """Base of every flow: a display per test class, fresh folders per test."""

    display = None

    @classmethod
    def setUpClass(cls):
        cls.base = os.path.join(WORK, cls.__name__)
        shutil.rmtree(cls.base, ignore_errors=True)
        os.makedirs(cls.base)
        cls.display = Display(cls.base).start()

    @classmethod
    def tearDownClass(cls):
        if cls.display:
            cls.display.stop()

    def setUp(self):
        self.dir = os.path.join(self.base, self._testMethodName)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        self.tmp = os.path.join(self.dir, "tmp")
        self.docs = os.path.join(self.dir, "docs")
        for d in (self.home, self.runtime, self.tmp, self.docs):
            os.makedirs(d, mode=0o700)
        self.programs = []
        self.step_name = "start"

    def tearDown(self):
        for p in self.programs:
            p.kill()

    def log(self, name):
        return open(os.path.join(self.dir, name), "ab")

    # --- the program -------------------------------------------------------------------------
    MAIN = r"Ledgerly($| - )"  # the main window, whatever document it shows

    def start(self, *args, env=None, window=MAIN):
        """Starts ledgerly and waits for its main window (and an active window) to show."""
        program = Ledgerly(self, args, env)
        self.programs.append(program)
        if window:
            self.wait_window(window)
        return program

    def run_program(self, *args, timeout=None):
        """Runs ledgerly to its end (a command-line job); returns (exit code, stderr text)."""
        p = subprocess.run([PROGRAM, *args], cwd=self.docs, capture_output=True,
                           timeout=timeout or TIMEOUT * 3,
                           env=self.display.environ({"HOME": self.home,
                                                     "XDG_CONFIG_HOME": self.home + "/.config",
                                                     "XDG_RUNTIME_DIR": self.runtime,
                                                     "TMPDIR": self.tmp,
                                                     "QT_QPA_PLATFORM": "xcb"}))
        return p.returncode, p.stderr.decode(errors="replace")

    # --- X: windows and keys -----------------------------------------------------------------
    def x(self, *args, check=True):
        p = subprocess.run(["xdotool", *args], env=self.display.environ(), capture_output=True,
                           timeout=TIMEOUT)
        if check and p.returncode != 0:
            raise E2EError("xdotool %s: %s" % (" ".join(args), p.stderr.decode().strip()))
        return p.stdout.decode().strip()

    def active_title(self):
        return self.x("getactivewindow", "getwindowname", check=False)

    def wait_window(self, title, timeout=None):
        """Waits until the active window's title matches the regular expression `title` (from its
        start); returns the full title. Keys go to the active window, so this is the wait before
        typing into a dialog."""
        seen = []

        def probe():
            seen[:] = [self.active_title()]
            return seen[0] if re.match(title, seen[0]) else None

        try:
            return _poll("an active window titled %r" % title, probe, timeout)
        except E2EError as e:
            raise E2EError("%s (active: %r)" % (e, seen[0] if seen else None)) from None

    def key(self, *keys, clear=True):
        """Presses keys in turn: "ctrl+s", "Return", "alt+f"... With `clear`, modifiers held
        (and Caps Lock) are released around the keys; a lock key itself needs clear=False."""
        self.x("key", *(["--clearmodifiers"] if clear else []), "--delay", "20", *keys)

    def type(self, text):
        self.x("type", "--clearmodifiers", "--delay", "5", text)

    # --- steps and screenshots ---------------------------------------------------------------
    @contextlib.contextmanager
    def step(self, name):
        """A named step of a flow: on failure the screen is kept as <test>/<n>-<step>.png."""
        self.step_name = name
        try:
            yield
        except BaseException:
            self.screenshot(name)
            raise

    def screenshot(self, name):
        safe = "".join(c if c.isalnum() else "-" for c in name)
        path = os.path.join(self.dir, "failed-%s.png" % safe)
        subprocess.run(["import", "-window", "root", path], env=self.display.environ(),
                       capture_output=True, timeout=TIMEOUT)
        sys.stderr.write("screenshot of failed step %r: %s\n" % (name, path))
        return path

    # --- files -------------------------------------------------------------------------------
    def path(self, name):
        return os.path.join(self.docs, name)

    def wait_file(self, name, predicate=None, timeout=None):
        """Waits until the document `name` exists (and `predicate(bytes)` holds); returns bytes."""
        path = self.path(name)

        def probe():
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError:
                return None
            return data if predicate is None or predicate(data) else None

        return _poll("file %s" % name, probe, timeout)

    def wait_gone(self, path, timeout=None):
        _poll("%s to go" % path, lambda: not os.path.exists(path), timeout)

    @staticmethod
    def read_table(path):
        """The live records of a .dbf table as dicts (deleted records left out)."""
        import dbfread
        return [dict(r) for r in dbfread.DBF(path, load=True, char_decode_errors="replace")]

    @staticmethod
    def pdftotext(path):
        return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              check=True, timeout=TIMEOUT).stdout.decode()

    # --- what the program shows, read as a screen reader does (AT-SPI) -------------------------
    def accessible_app(self):
        """The program's accessibility tree (one Flow class per file: the first use binds to
        this display's bus)."""
        os.environ.update(self.display.env)
        import pyatspi

        def probe():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "Ledgerly":
                    return app
            return None

        return _poll("the program on the accessibility bus", probe)

    def find_accessible(self, role, name=None, root=None):
        """Every node of `role` (as pyatspi names it: "push button", "menu item"...) whose
        name is `name` (any name when None), depth first."""
        found = []

        def walk(node, depth):
            if node is None or depth > 40:
                return
            if node.getRoleName() == role and (name is None or node.name == name):
                found.append(node)
            for child in node:
                walk(child, depth + 1)

        walk(root or self.accessible_app(), 0)
        return found

    @staticmethod
    def accessible_text(node):
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return node.name

    def status_line(self):
        """The texts of the status bar's panes, left to right."""
        bars = self.find_accessible("status bar")
        return [self.accessible_text(c) for c in bars[0]] if bars else []

    def wait_status(self, text, timeout=None):
        """Waits until a pane of the status line reads `text`."""
        seen = []

        def probe():
            seen[:] = self.status_line()
            return text in seen

        try:
            _poll("the status line to read %r" % text, probe, timeout)
        except E2EError as e:
            raise E2EError("%s (it reads %r)" % (e, seen)) from None

    def choose(self, menu, item):
        """Opens `menu` from the keyboard and moves down to `item` (its text up to a TAB), which
        a screen reader sees as the focused item, then chooses it."""
        import pyatspi
        self.key("alt", menu[0].lower())
        self.wait_window(self.MAIN)

        def focused():
            for node in self.find_accessible("menu item"):
                state = node.getState()
                if (state.contains(pyatspi.STATE_FOCUSED) and
                        state.contains(pyatspi.STATE_SHOWING) and node.name != menu):
                    return node.name.split("\t")[0].replace("&", "")
            return None

        for _ in range(30):
            current = _poll("a focused item of menu %r" % menu, focused)
            if current == item:
                self.key("Return")
                return
            self.key("Down")
            _poll("the focus to leave %r" % current, lambda: focused() != current)
        raise AssertionError("no item %r in menu %r" % (item, menu))

    def message(self, text, then):
        """Waits for a message box saying `text`, closes it and waits for the window `then`."""
        self.wait_window(r"Ledgerly$")
        _poll("a message %r" % text,
              lambda: any(text in n.name for n in self.find_accessible("label")))
        self.key("Return")
        self.wait_window(then)

    def menu_states(self, menu, names_as_read=False):
        """{item text without its key: enabled} of the top-level menu `menu` ("File"), with the
        items of its submenus under "Sub > Item". The menu is opened (Alt alone, then its first
        letter, so that no button of a form with the same mnemonic takes the key) and closed
        again, since the program settles what is enabled as a menu opens. With `names_as_read`
        the items are named as a screen reader reads them, nothing cut off."""
        import pyatspi
        self.key("alt", menu[0].lower())
        self.wait_window(self.MAIN)  # the popup is no window of the window manager
        bar = self.find_accessible("menu bar")[0]

        def showing(top):
            return any(p.getState().contains(pyatspi.STATE_SHOWING) for p in top)

        # The bar may still list the menus of a window shown before; the open one is ours.
        top = _poll("menu %r to open" % menu, lambda: next(
            (t for t in self.find_accessible("menu item", menu, root=bar) if showing(t)), None))
        states = {}

        def walk(node, prefix):
            for popup in node:
                for item in popup:
                    if item.getRoleName() != "menu item":
                        continue
                    label = item.name if names_as_read else item.name.split("\t")[0].replace("&", "")
                    enabled = item.getState().contains(pyatspi.STATE_SENSITIVE)
                    states[prefix + label] = enabled
                    if item.childCount:
                        walk(item, prefix + label + " > ")

        walk(top, "")
        self.key("Escape")
        _poll("menu %r to close" % menu, lambda: not showing(top))
        self.key("Escape")  # out of the menu bar
        return states
