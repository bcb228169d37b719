// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The session bus route: applications that own their desktop-file id as a
// well-known name on the session bus (GApplication does, and every D-Bus
// activatable application), reached there where no window protocol reaches
// them. The name counts only while its owner is one of the row's processes.
// Quit runs the application's own "quit" action, Show activates it
// (org.freedesktop.Application). Each call waits for the application's answer
// two seconds at most.

// The well-known name an application with this desktop-file id owns, without
// ".desktop"; empty when the id cannot be a bus name.
std::string busNameOf(const std::string& desktopId);
