# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared harness of the end-to-end tests.

A Desktop is the virtual desktop of scripts/virtual_desktop.py (Xvfb, openbox,
trayer, a D-Bus session carrying the accessibility bus). Lumora runs on it from a
temporary home and is read through AT-SPI and the X server. Every process started
here is ended by its id, every wait has a deadline, and screenshots go to
$LUMORA_ARTIFACTS.

AT-SPI stays bound to the first session bus it meets, so each test file runs on
one Desktop (DesktopTest starts it once) and each test is a scene on it.
"""
import contextlib
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from Xlib import X
from Xlib.error import XError
from Xlib.protocol import event as xevent

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from virtual_desktop import DEADLINE_S, Process, VirtualDesktop, read_line, wait_until  # noqa: E402,F401

LUMORA_BIN = os.environ.get("LUMORA_BIN", "")
ARTIFACTS = os.environ.get("LUMORA_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "lumora-e2e")
# The pictures of Lumora the README shows, taken by the tests that stage them.
README_SHOTS = os.path.join(ARTIFACTS, "readme")
WINDOW_CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_client.py")
DOUBLE_CLICK_S = 0.6  # longer than Qt's double-click interval
SETTLE_S = 1.5
# The tray panel's accessible name (its window title).
PANEL_NAME = "Lumora panel"


def atspi():
    """pyatspi, imported once the desktop's session bus is in the environment."""
    with warnings.catch_warnings():
        # Its GObject bindings trip an ImportWarning of Python 3 that means nothing here.
        warnings.simplefilter("ignore", ImportWarning)
        import pyatspi
    return pyatspi


class Home:
    """A temporary HOME with its own XDG config and data folders."""

    def __init__(self, root):
        self.root = tempfile.mkdtemp(prefix="home-", dir=root)
        self.config = os.path.join(self.root, "config")
        self.data = os.path.join(self.root, "data")
        os.makedirs(os.path.join(self.config, "Lumora"))
        os.makedirs(self.data)

    @property
    def settings_file(self):
        return os.path.join(self.config, "Lumora", "Lumora.conf")

    def env(self):
        return {"HOME": self.root, "XDG_CONFIG_HOME": self.config, "XDG_DATA_HOME": self.data,
                "XDG_CACHE_HOME": os.path.join(self.root, "cache")}

    def add_application(self, file_name, text):
        """Writes the desktop entry `file_name` to the home's applications folder and
        returns its path."""
        folder = os.path.join(self.data, "applications")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, file_name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def write_settings(self, text):
        with open(self.settings_file, "w") as f:
            f.write(text)

    def store_json(self, key, value):
        """Stores `value` as the JSON byte array `key` in the settings file, as Lumora does."""
        blob = "@ByteArray(%s)" % json.dumps(value, separators=(",", ":"))
        self.write_settings('[General]\n%s="%s"\n' % (key, blob.replace("\\", "\\\\").replace('"', '\\"')))

    def stored_bytes(self, key):
        """The byte array stored under `key` in the General section, or None."""
        try:
            with open(self.settings_file, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return None
        section = "General"
        for line in lines:
            if line.startswith("["):
                section = line.strip("[]")
            elif section == "General" and line.startswith(key + "="):
                value = ini_unescape(line[len(key) + 1:])
                if value.startswith("@ByteArray(") and value.endswith(")"):
                    return value[len("@ByteArray("):-1]
        return None

    def stored_json(self, key):
        """The JSON value stored under `key`, or None while it is absent or unreadable."""
        blob = self.stored_bytes(key)
        try:
            return json.loads(blob) if blob is not None else None
        except ValueError:
            return None


def ini_unescape(raw):
    """Undoes QSettings' INI escaping of one value: optional quotes, backslash escapes."""
    out = []
    quoted = False
    i = 0
    escapes = {"a": "\a", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v",
               '"': '"', "'": "'", "\\": "\\", "?": "?", ";": ";", ",": ","}
    while i < len(raw):
        c = raw[i]
        if c == '"':
            quoted = not quoted
        elif c == "\\" and i + 1 < len(raw):
            i += 1
            c = raw[i]
            if c == "x":
                digits = re.match(r"[0-9a-fA-F]+", raw[i + 1:]).group(0)
                out.append(chr(int(digits, 16)))
                i += len(digits)
            elif c in "01234567":
                digits = re.match(r"[0-7]{1,3}", raw[i:]).group(0)
                out.append(chr(int(digits, 8)))
                i += len(digits) - 1
            else:
                out.append(escapes.get(c, c))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def process_group(pgid):
    """Pids of the living processes in process group `pgid`."""
    members = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit():
                with open("/proc/%s/stat" % entry) as f:
                    if int(f.read().rsplit(")", 1)[1].split()[2]) == pgid:
                        members.append(int(entry))
        except (OSError, IndexError, ValueError):
            continue
    return members


def seconds_since_2001():
    """Now on Lumora's clock: seconds since 2001-01-01T00:00:00Z."""
    return time.time() - 978307200


def meminfo_used_pct():
    """Memory in use as Lumora defines it, from /proc/meminfo: all but free and cache."""
    fields = {}
    with open("/proc/meminfo") as f:
        for line in f:
            name, _, rest = line.partition(":")
            fields[name] = int(rest.split()[0])
    reclaimable = fields.get("KReclaimable", fields.get("SReclaimable", 0))
    cached = fields["Active(file)"] + fields["Inactive(file)"] + reclaimable
    return 100.0 * (fields["MemTotal"] - fields["MemFree"] - cached) / fields["MemTotal"]


def lumora_env(desktop, home):
    """The environment Lumora gets on `desktop`, in `home`."""
    env = {k: v for k, v in os.environ.items() if k not in
           ("XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER")}
    env.update(desktop.env())
    env.update(home.env())
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    return env


class Adopted:
    """A process that a launcher started and left (`gio launch` starts the program and
    exits). The test process is a child subreaper, so the orphan becomes its child:
    it is ended by its id and reaped here."""

    def __init__(self, pid, name):
        self.pid = pid
        self.args = [name]
        self.code = None

    def running(self):
        if self.code is None:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.code = os.waitstatus_to_exitcode(status)
        return self.code is None

    def wait(self, timeout=DEADLINE_S):
        wait_until("%s to end" % self.args[0], lambda: not self.running(), timeout=timeout, interval=0.05)
        return self.code

    def stop(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if not self.running():
                return
            os.kill(self.pid, sig)
            with contextlib.suppress(AssertionError):
                self.wait(timeout=5)


def become_subreaper():
    """Makes orphaned descendants children of this process (PR_SET_CHILD_SUBREAPER)."""
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)


class Lumora(Process):
    """The lumora binary on a Desktop, in a Home; what it prints is kept in files.
    A `prefix` command runs first and execs the binary, which keeps its pid."""

    def __init__(self, desktop, home, name, extra_env, args=(), prefix=()):
        self.desktop = desktop
        self.home = home
        self.outputs = [os.path.join(desktop.tmp, "%s-%d.%s" % (name, time.monotonic_ns(), stream))
                        for stream in ("stdout", "stderr")]
        env = lumora_env(desktop, home)
        env.update(extra_env)
        super().__init__(list(prefix) + [LUMORA_BIN] + list(args), env=env, stdout=self.outputs[0],
                         stderr=self.outputs[1])

    def output(self):
        """Everything Lumora wrote to stdout and stderr so far; it should write nothing."""
        return "".join(read_text(path) for path in self.outputs)


def read_text(path):
    with open(path, errors="replace") as f:
        return f.read()


class Desktop(VirtualDesktop):
    """The virtual desktop with what a test does on it: scenes, Lumora, stand-in
    applications, screenshots. Use as a context manager: everything it starts is
    ended on exit."""

    def __init__(self, name, tray=True):
        self.name = name
        self.tmp = tempfile.mkdtemp(prefix="lumora-e2e-")
        self.artifacts = os.path.join(ARTIFACTS, name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts)
        super().__init__(self.artifacts, tray)
        self.scene_name = "desktop"
        self.shots = 0
        self.last_click = -DOUBLE_CLICK_S

    @contextlib.contextmanager
    def scene(self, name):
        """One test on this desktop: a failure leaves a screenshot, and every process
        started within ends with it."""
        first = len(self.processes)
        self.scene_name = name
        try:
            yield self
        except BaseException:
            self.screenshot("failed")
            raise
        finally:
            for process in reversed(self.processes[first:]):
                process.stop()
            del self.processes[first:]

    def start(self):
        super().start()
        # AT-SPI calls from this process go to this session.
        os.environ.update(self.env())

    def stop(self):
        super().stop()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def launch(self, home, name="lumora", env=None, args=(), prefix=()):
        if not os.access(LUMORA_BIN, os.X_OK):
            raise AssertionError("LUMORA_BIN must name the lumora binary, not %r" % LUMORA_BIN)
        lumora = Lumora(self, home, name, env or {}, args, prefix)
        self.processes.append(lumora)
        return lumora

    def home(self):
        return Home(self.tmp)

    def launch_entry(self, home, entry, binary=None, name="gio-launch", env=None):
        """Starts the desktop entry file `entry` as a desktop's launcher does (gio
        launch), in `home`, and returns the lumora process it started. What that
        Lumora prints goes to the log `name`."""
        before = set(self.lumora_pids(binary))
        become_subreaper()
        gio = Process(["gio", "launch", entry], env=dict(lumora_env(self, home), **(env or {})), stdout=self.log(name),
                      stderr=self.log(name))
        if gio.wait() != 0:
            raise AssertionError("gio launch %s failed: %s" % (entry, read_text(self.log(name))))
        pid = wait_until("Lumora started from " + entry,
                         lambda: next(iter(set(self.lumora_pids(binary)) - before), None))
        lumora = Adopted(pid, "lumora from " + os.path.basename(entry))
        self.processes.append(lumora)
        return lumora

    def launch_app(self, desktop_file, args, name):
        """Starts `args` as the application of the entry `desktop_file`, marked the way
        a GIO launcher marks what it starts; the process keeps the returned pid."""
        return self.spawn(["sh", "-c", 'GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec "$@"', "sh"] + args, name,
                          extra_env={"GIO_LAUNCHED_DESKTOP_FILE": desktop_file})

    def window_client(self, desktop_file, title, mebibytes, exit_code):
        """A window titled `title` of a process holding `mebibytes` MiB, launched as the
        application of `desktop_file`; it exits with `exit_code` when asked to close."""
        return self.launch_app(desktop_file, ["/usr/bin/python3", WINDOW_CLIENT, title, str(mebibytes),
                                              str(exit_code)], title.lower())

    def screenshot(self, label):
        """Saves the screen once windows just shown have had time to draw (software
        OpenGL on Xvfb can take a few hundred milliseconds a frame)."""
        time.sleep(SETTLE_S)
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s-%s.png" % (self.shots, self.scene_name, label))
        subprocess.run(["import", "-window", "root", path], env=dict(os.environ, **self.env()),
                       check=True, timeout=DEADLINE_S)
        return path

    def window_shot(self, window, path):
        """Saves `window` as it shows on screen, with its window-manager frame, once it
        has had time to draw. Cut from the screen, so windows of any depth come out."""
        time.sleep(SETTLE_S)
        x, y, width, height = self.geometry(self.frame(window))
        screen = self.x.screen()
        left, top = max(x, 0), max(y, 0)
        width = min(x + width, screen.width_in_pixels) - left
        height = min(y + height, screen.height_in_pixels) - top
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                        "+repage", path], env=dict(os.environ, **self.env()), check=True, timeout=DEADLINE_S)
        return path

    # X11 --------------------------------------------------------------------

    def window(self, wid):
        return self.x.create_resource_object("window", wid)

    def windows_of(self, pid, kind="_NET_WM_WINDOW_TYPE_NORMAL"):
        """Managed top-level windows of process `pid` whose first (preferred) type is `kind`."""
        found = []
        for wid in self.root_property("_NET_CLIENT_LIST") or []:
            window = self.window(wid)
            pids = self.property(window, "_NET_WM_PID")
            types = self.property(window, "_NET_WM_WINDOW_TYPE") or []
            if pids and pids[0] == pid and types and types[0] == self.atom(kind):
                found.append(window)
        return found

    def main_window(self, pid):
        """Lumora's main window when it is on screen, else None."""
        for window in self.windows_of(pid):
            if self.title(window) == "Lumora" and self.viewable(window):
                return window
        return None

    def active_main_window(self, pid):
        """Lumora's main window when it is on screen and has the focus, else None."""
        window = self.main_window(pid)
        return window if window is not None and self.active_window() == window.id else None

    def panel(self, pid):
        """The tray panel when it is on screen, else None."""
        for window in self.windows_of(pid, "_NET_WM_WINDOW_TYPE_UTILITY"):
            if self.viewable(window):
                return window
        return None

    def lumora_pids(self, binary=None):
        """Every lumora process on this display (of the build's binary, or `binary`)."""
        binary = os.path.realpath(binary or LUMORA_BIN)
        marker = ("\0DISPLAY=%s\0" % self.display).encode()
        pids = []
        for entry in os.listdir("/proc"):
            try:
                if entry.isdigit() and os.path.realpath("/proc/%s/exe" % entry) == binary:
                    with open("/proc/%s/environ" % entry, "rb") as f:
                        if marker in b"\0" + f.read():
                            pids.append(int(entry))
            except OSError:
                continue
        return pids

    def title(self, window):
        name = self.property(window, "_NET_WM_NAME")
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else name

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except XError:
            return False

    def active_window(self):
        active = self.root_property("_NET_ACTIVE_WINDOW")
        return active[0] if active else 0

    def active_class(self):
        """WM_CLASS of the active window: (instance, class), or () when none is active."""
        try:
            return self.window(self.active_window()).get_wm_class() or ()
        except XError:
            return ()

    def close_window(self, window):
        """Asks the window manager to close `window`, as its close button would."""
        self.client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2, 0, 0, 0])

    def move_window(self, window, x, y):
        """Moves `window` to (x, y) on the screen, as a user dragging it would."""
        subprocess.run(["xdotool", "windowmove", str(window.id), str(x), str(y)], env=dict(os.environ, **self.env()),
                       check=True, timeout=DEADLINE_S)

    def activate_window(self, window):
        self.client_message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0, 0, 0])

    def client_message(self, window, kind, data):
        message = xevent.ClientMessage(window=window, client_type=self.atom(kind), data=(32, data))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def popup_menu(self, pid):
        """The popup menu of process `pid` while it is on screen, else None: its
        override-redirect window (a child of the root the window manager leaves alone)
        that is not a tooltip."""
        for window in self.root.query_tree().children:
            try:
                unmanaged = window.get_attributes().override_redirect
            except XError:
                continue
            types = self.property(window, "_NET_WM_WINDOW_TYPE") or []
            if (unmanaged and (self.property(window, "_NET_WM_PID") or [None])[0] == pid
                    and self.viewable(window) and self.atom("_NET_WM_WINDOW_TYPE_TOOLTIP") not in types):
                return window
        return None

    def key(self, *keys):
        """Types `keys` (xdotool key names) to whatever has the keyboard."""
        subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), env=dict(os.environ, **self.env()),
                       check=True, timeout=DEADLINE_S)

    def tray_icons(self, pid):
        """Windows of process `pid` embedded in trayer, the tray host."""
        found = []

        def walk(window, in_tray):
            try:
                children = window.query_tree().children
                in_tray = in_tray or "trayer" in (window.get_wm_class() or ())
            except XError:
                return
            if in_tray and (self.property(window, "_NET_WM_PID") or [None])[0] == pid:
                found.append(window)
            for child in children:
                walk(child, in_tray)

        walk(self.root, False)
        return found

    def frame(self, window):
        """The top-level window that holds `window`: its frame when the window manager
        gave it one, else the window itself."""
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                return window
            window = parent

    def geometry(self, window):
        """(x, y, width, height) of `window` on the screen."""
        origin = self.root.translate_coords(window, 0, 0)
        size = window.get_geometry()
        return origin.x, origin.y, size.width, size.height

    def click(self, window):
        """Clicks the middle of `window`."""
        x, y, width, height = self.geometry(window)
        self.click_at(x + width // 2, y + height // 2)

    def click_at(self, x, y, button=1):
        """Clicks at (x, y); clicks come far enough apart never to make a double click."""
        time.sleep(max(0.0, self.last_click + DOUBLE_CLICK_S - time.monotonic()))
        self.last_click = time.monotonic()
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)],
                       env=dict(os.environ, **self.env()), check=True, timeout=DEADLINE_S)

    def move_pointer(self, x, y):
        """Moves the pointer to (x, y), as a user hovering there would."""
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=dict(os.environ, **self.env()),
                       check=True, timeout=DEADLINE_S)

    # AT-SPI -----------------------------------------------------------------

    def accessible_app(self, pid):
        """The accessible application of process `pid`, read afresh on every call: this
        process runs no event loop, so a cache of AT-SPI's would go stale."""
        for app in atspi().Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None

    def accessible_windows(self, pid):
        app = self.accessible_app(pid)
        return [window for window in app if window is not None] if app else []

    def showing_frame(self, pid, name):
        """The accessible top-level window `name` of process `pid` while it is showing."""
        for window in self.accessible_windows(pid):
            if window.name == name and window.getRoleName() == "frame" and showing(window):
                return window
        return None

    def panel_button(self, pid, name):
        """The showing push button `name` in the tray panel."""
        return self.panel_accessible(pid, name, "push button")

    def panel_accessible(self, pid, name, role):
        """The showing accessible `name` of `role` in the tray panel."""
        for window in self.accessible_windows(pid):
            if window.name == PANEL_NAME and showing(window):
                found = self.showing_in(window, name, role)
                if found is not None:
                    return found
        return None

    def main_window_accessible(self, pid, name, role):
        """The showing accessible `name` of `role` in the main window "Lumora"."""
        frame = self.showing_frame(pid, "Lumora")
        return self.showing_in(frame, name, role) if frame is not None else None

    def showing_in(self, root, name, role):
        found = self.find_accessible(root, name, role)
        return found if found is not None and showing(found) else None

    def click_accessible(self, accessible, button=1):
        """Clicks the middle of what AT-SPI says `accessible` covers on screen."""
        box = accessible.get_extents(atspi().DESKTOP_COORDS)
        self.click_at(box.x + box.width // 2, box.y + box.height // 2, button)

    def press(self, accessible):
        """Presses `accessible` through AT-SPI, as a screen reader would."""
        with warnings.catch_warnings():
            # Deprecated in favour of a call this version of the bindings lacks.
            warnings.simplefilter("ignore", DeprecationWarning)
            names = [accessible.get_action_name(i) for i in range(accessible.get_n_actions())]
        if "Press" not in names or not accessible.do_action(names.index("Press")):
            raise AssertionError("%r cannot be pressed (actions: %s)" % (accessible.name, names))

    def main_menu_item(self, pid, name):
        """Opens the hero's menu button, as a screen reader would; its item `name`."""
        if self.main_window_accessible(pid, name, "menu item") is None:
            self.press(wait_until('the button "Main Menu"',
                                  lambda: self.main_window_accessible(pid, "Main Menu", "push button")))
        return wait_until('the menu item "%s"' % name, lambda: self.main_window_accessible(pid, name, "menu item"))

    def close_main_menu(self, pid):
        self.key("Escape")
        wait_until("the menu to close", lambda: self.main_window_accessible(pid, "Quit Lumora", "menu item") is None)

    def choose_in_main_menu(self, pid, name):
        self.press(self.main_menu_item(pid, name))
        wait_until("the menu to close", lambda: self.main_window_accessible(pid, name, "menu item") is None)

    def press_ending(self, accessible):
        """Presses `accessible` whose action ends Lumora: it may leave the bus before it answers."""
        try:
            self.press(accessible)
        except GLib.Error:
            pass

    def find_accessible(self, root, name, role=None):
        return atspi().findDescendant(
            root, lambda a: a is not None and a.name == name and (role is None or a.getRoleName() == role))


class DesktopTest(unittest.TestCase):
    """A test file's tests, sharing one Desktop (with a tray unless `tray` is False)."""

    tray = True

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(cls.__name__.lower(), tray=cls.tray).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def scene(self):
        """This test's scene on the shared desktop; use it as `with self.scene() as desktop:`."""
        return self.desktop.scene(self._testMethodName.removeprefix("test_"))


def showing(accessible):
    return accessible.getState().contains(atspi().STATE_SHOWING)
