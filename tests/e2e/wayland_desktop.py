# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A headless Wayland desktop for the end-to-end tests: sway (wlroots) with its
headless backend and software renderer, a D-Bus session with the AT-SPI bus, and
Lumora on it as a native Wayland client, read through AT-SPI and sway's IPC, with
screenshots by grim.

sway refuses to run as root, and a session bus takes connections only from its
own user. Run as root (as CI runs), a test file therefore hands itself to main(),
which creates an unprivileged user, copies the binaries and test files to where
that user can read them, runs the file again as that user, copies the artifacts
back and removes the user. Everything else happens as that user.
"""
import contextlib
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import unittest
import uuid

import harness
from harness import DEADLINE_S, wait_until

LUMORA_APP_ID = "io.github.lumora.Lumora"
NATIVE_CLIENT = os.environ.get("NATIVE_CLIENT", "")
APP_ACTION = os.environ.get("APP_ACTION", "")
HERE = os.path.dirname(os.path.abspath(__file__))
SWAY_CONFIG = """xwayland disable
output * resolution 1280x800 position 0 0
default_border normal
focus_on_window_activation focus
"""
# sway as Debian 12 installs it: XWayland running, and a window asking to be
# activated only marked urgent.
SWAY_XWAYLAND_CONFIG = """xwayland force
output * resolution 1280x800 position 0 0
default_border normal
"""
RUN_AS_USER_S = 280  # under ctest's 300 s, so the user is always removed


class SwayDesktop(harness.Desktop):
    """sway on a virtual output, a D-Bus session and the AT-SPI bus. Use as a
    context manager: everything it starts is ended on exit."""

    def __init__(self, name, config=SWAY_CONFIG):
        super().__init__(name, tray=False)
        self.config = config
        self.runtime = None
        self.wayland = None
        self.swaysock = None
        self.xwayland = None  # XWayland's DISPLAY, where sway runs it

    def env(self):
        env = {"DISPLAY": self.xwayland or "", "XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.wayland,
               "SWAYSOCK": self.swaysock, "DBUS_SESSION_BUS_ADDRESS": self.bus, "XDG_SESSION_TYPE": "wayland"}
        return {k: v for k, v in env.items() if v is not None}

    def start(self):
        self.start_session()
        config = os.path.join(self.tmp, "sway.conf")
        with open(config, "w") as f:
            f.write(self.config)
        self.spawn(["sway", "--config", config], "sway", extra_env={
            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
        self.swaysock = wait_until("sway's IPC socket", lambda: self.runtime_socket("sway-ipc."))
        self.wayland = wait_until("sway's Wayland socket", lambda: self.runtime_socket("wayland-"))
        wait_until("sway's output", lambda: self.sway("get_outputs"))
        if "xwayland force" in self.config:
            self.xwayland = wait_until("XWayland's display", self.xwayland_display)
        # AT-SPI calls from this process go to this session.
        os.environ.update(self.env())

    def start_session(self):
        """The runtime folder, the session bus and the AT-SPI bus a compositor joins."""
        self.runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.tmp)
        os.chmod(self.runtime, 0o700)
        self.bus = self.answer(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus-daemon")
        # Debian 12's AT-SPI registry exits without an X display (it watches the
        # keyboard through X): it alone gets a private one. Nothing else sees it.
        registry_display = ":" + self.answer(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "64x64x24",
                                              "-nolisten", "tcp"], "Xvfb")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus-launcher",
                   extra_env={"DISPLAY": registry_display})
        wait_until("the accessibility bus", lambda: self.bus_has("org.a11y.Bus"))

    def xwayland_display(self):
        """The display of the XWayland that sway started, once it answers there."""
        for name in os.listdir("/proc"):
            with contextlib.suppress(OSError):
                if not name.isdigit() or os.stat("/proc/" + name).st_uid != os.getuid():
                    continue
                with open("/proc/%s/cmdline" % name, "rb") as f:
                    args = f.read().decode(errors="replace").split("\0")
                if os.path.basename(args[0]) == "Xwayland" and len(args) > 1 and args[1].startswith(":"):
                    display = args[1]
                    if subprocess.run(["xdpyinfo", "-display", display], capture_output=True,
                                      timeout=DEADLINE_S).returncode == 0:
                        return display
        return None

    def runtime_socket(self, prefix):
        for name in sorted(os.listdir(self.runtime)):
            if name.startswith(prefix) and not name.endswith(".lock"):
                return os.path.join(self.runtime, name) if prefix == "sway-ipc." else name
        return None

    def bus_has(self, name):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                                env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.bus),
                                capture_output=True, text=True, timeout=DEADLINE_S)
        return result.returncode == 0 and "boolean true" in result.stdout

    def sway(self, kind, *command):
        """The reply of sway's IPC to a message of `kind` (get_tree, command, ...)."""
        result = subprocess.run(["swaymsg", "--socket", self.swaysock, "--raw", "--type", kind, *command],
                                capture_output=True, text=True, timeout=DEADLINE_S)
        return json.loads(result.stdout) if result.returncode == 0 else None

    def toplevels(self):
        """sway's windows: dicts with app_id, pid, name (the title), focused, shell."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and "app_id" in node and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.sway("get_tree") or {})
        return found

    def toplevel_of(self, pid, app_id=None):
        for node in self.toplevels():
            if node["pid"] == pid and (app_id is None or node["app_id"] == app_id):
                return node
        return None

    def focused(self):
        return next((node for node in self.toplevels() if node.get("focused")), None)

    def screenshot(self, label):
        harness.time.sleep(harness.SETTLE_S)
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s-%s.png" % (self.shots, self.scene_name, label))
        subprocess.run(["grim", path], env=dict(os.environ, **self.env()), check=True, timeout=DEADLINE_S)
        return path

    def native_client(self, desktop_file, app_id, title, mebibytes, program=NATIVE_CLIENT):
        """A native Wayland window with `app_id`, of a process holding `mebibytes` MiB,
        launched as the application of `desktop_file` (from a copy of the client at
        `program`, if given). Returns it and the file where it writes how it ended."""
        report = os.path.join(self.tmp, "%s-%s.ended" % (app_id, uuid.uuid4().hex[:8]))
        client = self.launch_app(desktop_file, [program, app_id, title, str(mebibytes), report],
                                 title.lower())
        return client, report

    def app_action(self, home, action, pid, desktop_id):
        """Lumora's "show" or "quit" on a row of just the process `pid`, recognised by
        `desktop_id` among the entries of `home`, as the row's menu runs it (headless
        sway has no pointer to open that menu)."""
        subprocess.run([APP_ACTION, action, desktop_id, str(pid)], env=dict(os.environ, **self.env(), **home.env()),
                       check=True, timeout=DEADLINE_S)


class SwayTest(unittest.TestCase):
    """A test file's tests, sharing one SwayDesktop."""

    sway_config = SWAY_CONFIG

    @classmethod
    def setUpClass(cls):
        for program in ("sway", "swaymsg", "grim", "dbus-daemon"):
            if shutil.which(program) is None:
                raise unittest.SkipTest("%s is not installed" % program)
        cls.desktop = SwayDesktop(cls.__name__.lower(), cls.sway_config).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def scene(self):
        return self.desktop.scene(self._testMethodName.removeprefix("test_"))


def ended_as(report):
    """What the native client wrote about how it ended, or None while it runs."""
    try:
        with open(report) as f:
            return f.read() or None
    except FileNotFoundError:
        return None


def main():
    """unittest.main() for a test file, as an unprivileged user (see above)."""
    if os.geteuid() != 0:
        unittest.main(module="__main__")
        return
    sys.exit(run_as_test_user(os.path.abspath(sys.modules["__main__"].__file__)))


def run_as_test_user(test_file):
    if shutil.which("useradd") is None:
        print("skipped: useradd is missing, and sway does not run as root")
        return 0
    stage = tempfile.mkdtemp(prefix="lumora-wayland-")
    os.chmod(stage, 0o755)
    user = "lumora-e2e-" + uuid.uuid4().hex[:8]
    subprocess.run(["useradd", "--system", "--user-group", "--no-create-home", "--home-dir",
                    os.path.join(stage, "home"), "--shell", "/usr/sbin/nologin", user], check=True)
    try:
        entry = pwd.getpwnam(user)
        env = staged(stage, entry)
        os.chown(stage, entry.pw_uid, entry.pw_gid)
        try:
            return subprocess.run([sys.executable, os.path.join(stage, "tests", "e2e", os.path.basename(test_file))]
                                  + sys.argv[1:], env=env, cwd=stage, user=entry.pw_uid, group=entry.pw_gid,
                                  extra_groups=[], timeout=RUN_AS_USER_S).returncode
        except subprocess.TimeoutExpired:
            print("the test ran out of time as %s" % user)
            return 1
        finally:
            end_processes_of(entry.pw_uid)
            copy_artifacts(os.path.join(stage, "artifacts"))
    finally:
        subprocess.run(["userdel", user], check=False)
        shutil.rmtree(stage, ignore_errors=True)


def copy_artifacts(staged_artifacts):
    """Replaces each test's artifacts folder with the one the test user wrote."""
    for name in os.listdir(staged_artifacts):
        shutil.rmtree(os.path.join(harness.ARTIFACTS, name), ignore_errors=True)
        shutil.copytree(os.path.join(staged_artifacts, name), os.path.join(harness.ARTIFACTS, name))


def staged(stage, entry):
    """Copies the binaries and the test files into `stage` for the test user and
    returns the environment that names them."""
    # The tests' own layout, for the harness finds its helpers in ../../scripts.
    for folder in ("bin", "tests/e2e", "scripts", "home", "artifacts"):
        os.makedirs(os.path.join(stage, folder))
    for source, target in ((HERE, "tests/e2e"), (os.path.join(HERE, "..", "..", "scripts"), "scripts")):
        for name in os.listdir(source):
            if name.endswith(".py"):
                shutil.copy(os.path.join(source, name), os.path.join(stage, target))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": os.environ.get("LANG", "C.UTF-8"),
           "HOME": os.path.join(stage, "home"), "LUMORA_ARTIFACTS": os.path.join(stage, "artifacts")}
    for variable in ("LUMORA_BIN", "LUMORA_DESKTOP_ENTRY", "NATIVE_CLIENT", "APP_ACTION"):
        if os.environ.get(variable):
            env[variable] = shutil.copy(os.environ[variable], os.path.join(stage, "bin"))
    for root, folders, files in os.walk(stage):
        for name in folders + files:
            os.chown(os.path.join(root, name), entry.pw_uid, entry.pw_gid)
    return env


def end_processes_of(uid):
    """Kills what the test user left running, by pid, so the user can be removed."""
    def leftovers():
        pids = []
        for name in os.listdir("/proc"):
            try:
                if name.isdigit() and os.stat("/proc/" + name).st_uid == uid:
                    pids.append(int(name))
            except OSError:
                continue
        return pids

    for pid in leftovers():
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass
    try:
        wait_until("the test user's processes to end", lambda: not leftovers(), timeout=10)
    except AssertionError:
        pass
