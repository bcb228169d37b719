// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// What the tray icon shows.
struct TrayIconArt {
    qint64 percent = 0;
    QColor color;        // the health colour
    QString glyph;       // the memory-chip symbol's ligature
    QString glyphFamily; // the font holding it; empty draws a plain chip instead

    bool operator==(const TrayIconArt&) const = default;
};

// The art as an icon drawn afresh at whatever size the tray asks for, so the
// percentage stays sharp at 16, 22 or 44 pixels.
QIcon trayIcon(const TrayIconArt& art);
