// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

#include "platform/linux/desktop-services/ColorSchemeSource.h"

// The palette Lumora uses when the desktop prefers `scheme` and its theme's own
// palette is `theme`: the theme's where it already agrees (or nothing is preferred),
// else a dark or light palette of Lumora's. Backgrounds and label colours of every
// view follow the application palette, so this one choice turns all of Lumora.
QPalette schemePalette(ColorScheme scheme, const QPalette& theme);

// True when text is lighter than the window behind it.
bool isDark(const QPalette& palette);
