// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lumora's commands: `--list-apps`, `--help` and `--version` print and exit on
// a plain QCoreApplication, with no display, no window and no single-instance
// claim. Without them Lumora starts as usual and leaves its arguments to Qt.
bool isCommand(int argc, char** argv);
int runCommand(int& argc, char** argv);

// `--background`, as the autostart entry starts Lumora at login: without
// opening the window, into the tray or watching in the background.
bool startsInBackground(int argc, char** argv);
