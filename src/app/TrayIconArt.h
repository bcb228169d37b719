#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// What the tray icon shows.
struct TrayLabel {
    qint64 percent = 0;
    QColor color;        // the health colour
    QString glyph;       // the memory-chip symbol's ligature
    QString glyphFamily; // the font holding it; empty draws a plain chip instead

    bool operator==(const TrayLabel&) const = default;
};

// The label as an icon drawn afresh at whatever size the tray asks for, so the
// percentage stays sharp at 16, 22 or 44 pixels.
QIcon trayIcon(const TrayLabel& label);
