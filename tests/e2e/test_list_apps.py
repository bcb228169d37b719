# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""`lumora --list-apps` on the live system, with no display: a stand-in application
launched the way a GIO launcher marks what it starts shows with its desktop entry,
the rule that recognised it, its processes and its memory: each process's share,
read at once, beside the same counting shared pages in full; a stand-in desktop
panel, whose entry is kept out of menus, shows not at all."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import DEADLINE_S, LUMORA_BIN, Home, Process, read_line

# Holds 64 MiB of written memory, says so on the pipe it is given, and waits to be ended.
HOLDER = "import os, signal, sys; held = b'\\x01' * (64 << 20); os.write(int(sys.argv[1]), b'ready\\n'); signal.pause()"


class ListAppsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="lumora-list-apps-")
        self.home = Home(self.tmp)
        self.entry = self.home.add_application("org.example.Holder.desktop", "\n".join([
            "[Desktop Entry]", "Type=Application", "Name=Memory Holder", "Exec=python3",
            "Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png", ""]))
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
        self.env.update(self.home.env())

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def lumora(self, *args):
        return subprocess.run([LUMORA_BIN, *args], env=self.env, capture_output=True, text=True,
                              timeout=DEADLINE_S)

    def list_apps_while_holding(self, entry):
        """`lumora --list-apps` while a holder runs, launched as a GIO launcher starts
        the application of `entry`; the holder's pid and Lumora's result."""
        read_fd, write_fd = os.pipe()
        holder = Process(["sh", "-c", 'GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec "$@"', "sh",
                          sys.executable, "-c", HOLDER, str(write_fd)],
                         env=dict(self.env, GIO_LAUNCHED_DESKTOP_FILE=entry), pass_fds=(write_fd,))
        os.close(write_fd)
        try:
            self.assertEqual(read_line(read_fd, "the holder"), "ready")
            return holder.pid, self.lumora("--list-apps")
        finally:
            os.close(read_fd)
            holder.stop()

    def test_lists_a_launched_application_with_its_rule_processes_and_memory(self):
        holder_pid, result = self.list_apps_while_holding(self.entry)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        out = result.stdout
        self.assertTrue(out.startswith("Applications over 30.0 MiB, heaviest first: "), out)
        block = re.search(r"^Memory Holder: ([\d.]+) MiB in 1 process\n"
                          r"  desktop entry: org\.example\.Holder\.desktop\n"
                          r"  matched by: GIO launch environment, at pid %d\n"
                          r"  pid %d python3[\d.]*: ([\d.]+) MiB "
                          r"\(share read now; ([\d.]+) MiB counting shared pages in full\)\n"
                          % (holder_pid, holder_pid), out, re.M)
        self.assertIsNotNone(block, out)
        self.assertGreaterEqual(float(block.group(1)), 64.0)
        self.assertEqual(block.group(1), block.group(2))
        # Its pages are its own: its share is what it holds, shared pages counted in full.
        self.assertLessEqual(abs(float(block.group(2)) - float(block.group(3))), 0.05 * float(block.group(3)))

    def test_control_characters_in_an_entry_never_reach_the_terminal(self):
        # An escape sequence (here one that sets the terminal's title) and a line break.
        entry = self.home.add_application("org.example.Escapes.desktop", "\n".join([
            "[Desktop Entry]", "Type=Application", "Name=Evil\x1b]0;title\x07Red\\nLine %d" % os.getpid(),
            "Exec=python3", "Icon=accessories-text-editor", ""]))
        _, result = self.list_apps_while_holding(entry)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("\x1b", result.stdout)
        self.assertNotIn("\x07", result.stdout)
        self.assertRegex(result.stdout, r"(?m)^Evil\?\]0;title\?Red\?Line %d: [\d.]+ MiB in 1 process$" % os.getpid())

    def test_a_part_of_the_desktop_is_not_listed(self):
        # A panel's program with its own entry, NoDisplay=true as desktops ship
        # theirs, and a visible application beside it: only the application shows.
        panel = os.path.join(self.tmp, "desktop-panel-%d" % os.getpid())
        shutil.copy(os.path.realpath(sys.executable), panel)
        self.home.add_application("org.example.Panel.desktop", "\n".join([
            "[Desktop Entry]", "Type=Application", "Name=Desktop Panel %d" % os.getpid(), "Exec=%s" % panel,
            "Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png", "NoDisplay=true", ""]))
        processes, fds = [], []
        try:
            for args, env in (([panel], self.env),
                              (["sh", "-c", 'GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec "$@"', "sh", sys.executable],
                               dict(self.env, GIO_LAUNCHED_DESKTOP_FILE=self.entry))):
                read_fd, write_fd = os.pipe()
                fds.append(read_fd)
                processes.append(Process(args + ["-c", HOLDER, str(write_fd)], env=env, pass_fds=(write_fd,)))
                os.close(write_fd)
                self.assertEqual(read_line(read_fd, args[-1]), "ready")
            result = self.lumora("--list-apps")
        finally:
            for fd in fds:
                os.close(fd)
            for process in processes:
                process.stop()
        self.assertEqual(result.returncode, 0, result.stderr)
        listed, _, unmatched = result.stdout.partition("\nNot listed: ")
        self.assertIn("\nMemory Holder: ", listed)
        self.assertNotIn("Desktop Panel %d" % os.getpid(), result.stdout)
        self.assertNotIn("pid %d " % processes[0].pid, listed)
        # Seen, and left out because its entry does not count.
        self.assertRegex(unmatched, r"\n  pid %d desktop-panel-" % processes[0].pid)

    def test_a_history_that_cannot_be_read_is_not_called_empty(self):
        for name, settings in (("cut short", '[General]\nappHistory=@ByteArray({"lines":[)\n'),
                               ("text, not bytes", "[General]\nappHistory=garbage\n")):
            self.home.write_settings(settings)
            result = self.lumora("--list-apps")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("\n  the stored history could not be read\n", result.stdout, name)
            self.assertNotIn("nothing recorded", result.stdout, name)

    def test_help_names_the_command_and_an_unknown_option_is_refused(self):
        result = self.lumora("--help")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("--list-apps", result.stdout)
        result = self.lumora("--list-apps", "--no-such-option")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no-such-option", result.stderr)


if __name__ == "__main__":
    unittest.main()
