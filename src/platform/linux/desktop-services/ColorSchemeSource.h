// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

// Whether the desktop wants applications light or dark.
enum class ColorScheme { NoPreference, Dark, Light };

// Where the desktop's light-or-dark choice comes from, followed as it changes.
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ColorScheme scheme() const = 0;

signals:
    void schemeChanged();
};

// The desktop's choice as the XDG desktop portal's settings state it (GNOME, KDE and
// others run a portal; Qt 6.4 does not read its choice). Without a portal, or when
// it does not answer within a second, NoPreference: the desktop theme's palette stays.
std::unique_ptr<ColorSchemeSource> desktopColorScheme();

// The portal's "color-scheme" value, an unsigned number possibly wrapped in variants:
// 1 prefers dark, 2 prefers light, anything else states no preference.
ColorScheme colorSchemeFromPortal(const QVariant& value);
