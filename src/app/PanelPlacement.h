// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner for the tray panel: hanging below an anchor in the upper half of
// the screen, standing above one in the lower half, centred on it horizontally and
// kept inside the screen's available area. The anchor is the tray icon, or the
// pointer where the tray gives no geometry.
QPoint panelPosition(const QRect& anchor, const QSize& panel, const QRect& screen);
