// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lumora's application id, in reverse-DNS form, and the one place it is written:
// the desktop entry, the icon, the AppStream metainfo, the autostart entry and the
// session-bus name all use it. CMake reads it from here for the installed files.
namespace lumora {

inline constexpr char appId[] = "io.github.lumora.Lumora";

} // namespace lumora
