// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picks Qt's windowing platform before the application object exists: a Wayland
// session gets a native Wayland client, with XWayland (xcb) as the fallback when
// the Wayland platform cannot start. An explicit QT_QPA_PLATFORM wins.
void chooseWindowingPlatform();
