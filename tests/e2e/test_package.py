#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as a user meets it: `make deb`'s package installs with
apt-get from the file, Lumora starts from its installed menu entry with its window
and tray icon, and removing the package leaves none of its files behind. The
machine's packages are as before at the end. Needs root, as CI runs it; skipped
where a lumora package is installed already, which it leaves alone."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import harness
from harness import wait_until

APP_ID = "io.github.lumora.Lumora"
BUILD_DIR = os.environ.get("LUMORA_BUILD_DIR", "")
INSTALLED_BIN = "/usr/bin/lumora"
ENTRY = "/usr/share/applications/%s.desktop" % APP_ID
APT_TIMEOUT_S = 300


def run(args, **kwargs):
    kwargs.setdefault("timeout", APT_TIMEOUT_S)
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def installed_packages():
    listing = run(["dpkg-query", "-W", "-f", "${Package}:${Architecture} ${db:Status-Status}\n"]).stdout
    return {line.split()[0] for line in listing.splitlines() if line.endswith(" installed")}


def apt_get(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    done = run(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=120", "--no-install-recommends"] + list(args),
               env=env)
    if done.returncode != 0:
        raise AssertionError("apt-get %s failed:\n%s%s" % (" ".join(args), done.stdout, done.stderr))
    return done.stdout


class Package(harness.DesktopTest):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("installing a package needs root")
        if any(name.startswith("lumora:") for name in installed_packages()):
            self.skipTest("a lumora package is installed on this machine already")

    def build_package(self, folder):
        """The package `make deb` builds, made from this build tree, and lintian's findings."""
        done = run(["cpack", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", folder])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        version = re.search(r"CPACK_PACKAGE_VERSION \"([^\"]+)\"",
                            harness.read_text(os.path.join(BUILD_DIR, "CPackConfig.cmake"))).group(1)
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        deb = os.path.join(folder, "lumora_%s_%s.deb" % (version, arch))
        self.assertEqual(glob.glob(os.path.join(folder, "*.deb")), [deb])
        return deb

    def lintian(self, deb, artifacts):
        findings = run(["lintian", "--allow-root", "--no-tag-display-limit", deb]).stdout
        with open(os.path.join(artifacts, "lintian.txt"), "w") as f:
            f.write(findings)
        return findings

    def test_install_start_from_the_menu_and_remove(self):
        with self.scene() as desktop:
            folder = tempfile.mkdtemp(prefix="lumora-deb-")
            before = installed_packages()
            try:
                deb = self.build_package(folder)
                findings = self.lintian(deb, desktop.artifacts)
                self.assertNotRegex(findings, r"(?m)^E: ", findings)
                depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
                for needed in ("libqt6quick6", "libqt6dbus6", "qml6-module-qtquick-controls",
                               "fonts-material-design-icons-iconfont"):
                    self.assertIn(needed, depends)
                # Installed by default with the package: what follows a GTK desktop's dark theme.
                recommends = run(["dpkg-deb", "-f", deb, "Recommends"]).stdout
                self.assertIn("qt6-gtk-platformtheme", recommends)

                apt_get("install", deb)
                files = run(["dpkg", "-L", "lumora"]).stdout.split()
                for path in (INSTALLED_BIN, ENTRY, "/usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                             "/usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
                             "/usr/share/icons/hicolor/48x48/apps/%s.png" % APP_ID,
                             "/usr/share/doc/lumora/copyright"):
                    self.assertIn(path, files)
                    self.assertTrue(os.path.exists(path), path)

                lumora = desktop.launch_entry(desktop.home(), ENTRY, binary=INSTALLED_BIN, name="installed")
                window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
                wait_until("the tray icon", lambda: desktop.tray_icons(lumora.pid))
                self.assertTrue(desktop.property(window, "_NET_WM_ICON"), "the window has no icon")
                desktop.screenshot("installed")
                lumora.stop()
                self.assertEqual(harness.read_text(desktop.log("installed")), "")

                apt_get("purge", "lumora")
                left = [path for path in files if os.path.isfile(path) or os.path.islink(path)]
                self.assertEqual(left, [])
                self.assertFalse(os.path.exists("/usr/share/doc/lumora"))
            finally:
                if any(name.startswith("lumora:") for name in installed_packages()):
                    apt_get("purge", "lumora")
                added = sorted(installed_packages() - before)
                if added:
                    apt_get("purge", *[name.split(":")[0] for name in added])
                shutil.rmtree(folder, ignore_errors=True)
            self.assertEqual(installed_packages(), before)


if __name__ == "__main__":
    unittest.main()
