// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Makes sure XDG_RUNTIME_DIR names a private per-user directory. Sessions without
// one (a plain X login, su, containers) get /tmp/runtime-<uid>, created 0700, the
// place Qt itself would fall back to, without Qt's warning. Returns the directory.
QString ensureRuntimeDir();
