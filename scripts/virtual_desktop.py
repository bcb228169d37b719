# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private virtual desktop: an X display (Xvfb, numbered by -displayfd so that
parallel runs never collide) with a window manager (openbox), a tray host
(trayer) and a D-Bus session carrying the accessibility bus. `make run` without
a display, the soak test, the idle-cost benchmark and the end-to-end tests all
start it here, the same way. Every process started is ended by its id, and
every wait has a deadline.

As a command, `virtual_desktop.py COMMAND [ARG...]` runs COMMAND on a fresh
desktop (with DISPLAY, DBUS_SESSION_BUS_ADDRESS and LUMORA_VIRTUAL_DESKTOP=1 set)
and ends the desktop when COMMAND ends; its exit status is COMMAND's.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.error import XError

DEADLINE_S = 20.0
SCREEN = "1280x800x24"


def wait_until(what, probe, timeout=DEADLINE_S, interval=0.1):
    """Returns the first truthy result of probe(); fails after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class Process:
    """A child in its own process group, so that ending it also ends what it started.
    Its standard output and error go to the files named, or nowhere."""

    def __init__(self, args, env=None, stdout=None, stderr=None, **popen):
        self.args = args
        out = open(stdout, "wb") if stdout else subprocess.DEVNULL
        err = subprocess.STDOUT if stderr == stdout else open(stderr, "wb") if stderr else subprocess.DEVNULL
        try:
            self.popen = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                          start_new_session=True, **popen)
        finally:
            for f in (out, err):
                if hasattr(f, "close"):
                    f.close()
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout=DEADLINE_S):
        return self.popen.wait(timeout=timeout)

    def group_alive(self):
        try:
            os.killpg(self.pid, 0)
            return True
        except ProcessLookupError:
            return False

    def stop(self):
        """Ends the process group: politely, then by force after five seconds."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                break
            try:
                wait_until("%s to end" % self.args[0], lambda: self.popen.poll() is not None
                           and not self.group_alive(), timeout=5, interval=0.05)
                break
            except AssertionError:
                continue
        self.popen.wait(timeout=5)


def read_line(fd, what, timeout=DEADLINE_S):
    """The first line a child writes to the pipe `fd`, within the deadline."""
    data = b""
    end = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise AssertionError("timed out waiting for %s" % what)
        chunk = os.read(fd, 256)
        if not chunk:
            raise AssertionError("%s ended without answering" % what)
        data += chunk
    return data.decode().strip()


class VirtualDesktop:
    """The desktop's servers, each logging to `logs`/<name>.log. Use as a context
    manager: everything it starts is ended on exit. Without `tray` no tray host
    runs; with it, a tray host that does not come up fails the start unless
    `tray_optional`."""

    def __init__(self, logs, tray=True, tray_optional=False):
        self.logs = logs
        self.tray = tray
        self.tray_optional = tray_optional
        self.processes = []
        self.x = None
        self.root = None
        self.display = None
        self.bus = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, kind, value, trace):
        self.stop()

    def log(self, name):
        return os.path.join(self.logs, name + ".log")

    def env(self):
        """What a program needs to live on this desktop (as far as it is up)."""
        env = {"DISPLAY": self.display, "DBUS_SESSION_BUS_ADDRESS": self.bus}
        return {k: v for k, v in env.items() if v}

    def spawn(self, args, name, extra_env=None, **popen):
        env = dict(os.environ)
        env.update(self.env())
        env.update(extra_env or {})
        process = Process(args, env=env, stdout=self.log(name), stderr=self.log(name), **popen)
        self.processes.append(process)
        return process

    def start(self):
        self.display = ":" + self.answer(["Xvfb", "-displayfd", "{fd}", "-screen", "0", SCREEN,
                                          "-nolisten", "tcp"], "Xvfb")
        self.x = xdisplay.Display(self.display)
        self.root = self.x.screen().root
        self.bus = self.answer(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus-daemon")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus-launcher")
        wait_until("the accessibility bus", lambda: self.root_property("AT_SPI_BUS"))
        self.spawn(["openbox", "--sm-disable"], "openbox")
        wait_until("the window manager", lambda: self.root_property("_NET_SUPPORTING_WM_CHECK"))
        if self.tray:
            self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                        "--height", "24", "--transparent", "false"], "trayer")
            try:
                wait_until("the tray host", self.tray_present)
            except AssertionError:
                if not self.tray_optional:
                    raise
                print("The tray host did not start: Lumora runs without its tray icon.", file=sys.stderr)

    def answer(self, args, name):
        """Starts a server that writes its address to a pipe, and returns that address."""
        read_fd, write_fd = os.pipe()
        try:
            self.spawn([a.replace("{fd}", str(write_fd)) for a in args], name, pass_fds=(write_fd,))
        finally:
            os.close(write_fd)
        try:
            return read_line(read_fd, name)
        finally:
            os.close(read_fd)

    def stop(self):
        if self.x is not None:
            self.x.close()
            self.x = None
        for process in reversed(self.processes):
            process.stop()
        self.processes = []

    def atom(self, name):
        return self.x.intern_atom(name)

    def property(self, window, name):
        try:
            value = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except XError:
            return None
        return value.value if value else None

    def root_property(self, name):
        return self.property(self.root, name)

    def tray_present(self):
        return self.x.get_selection_owner(self.atom("_NET_SYSTEM_TRAY_S0")) != X.NONE


def main(command):
    if not command:
        print("usage: virtual_desktop.py COMMAND [ARG...]", file=sys.stderr)
        return 2
    logs = tempfile.mkdtemp(prefix="lumora-desktop-")
    try:
        with VirtualDesktop(logs, tray_optional=True) as desktop:
            child = subprocess.Popen(command, env=dict(os.environ, LUMORA_VIRTUAL_DESKTOP="1", **desktop.env()))
            # Ctrl+C reaches the command from the terminal: it decides, then the desktop ends.
            signal.signal(signal.SIGINT, signal.SIG_IGN)
            signal.signal(signal.SIGTERM, lambda *_: child.terminate())
            return child.wait()
    finally:
        shutil.rmtree(logs, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
