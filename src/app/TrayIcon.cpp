// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include <QGuiApplication>

#include "model/AppModel.h"
#include "ui/shared/HealthLevels.h"
#include "ui/shared/Symbols.h"

TrayIcon::TrayIcon(const AppModel& model, QMenu* menu, QObject* parent) : QObject(parent), model_(model)
{
    // Before the icon shows: a StatusNotifierItem names its D-Bus menu when it
    // registers, and a menu given later never reaches the host.
    icon_.setContextMenu(menu);
    connect(&model_, &AppModel::snapChanged, this, &TrayIcon::refresh);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
    refresh();
    // Qt picks a StatusNotifierItem where a host is registered at start-up, else
    // the X11 tray, which can also appear later. Elsewhere (Wayland without a
    // host) there is no tray at all, and the X11 fallback only complains on stderr.
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb"))
        icon_.show();
}

QRect TrayIcon::geometry() const
{
    return icon_.geometry();
}

void TrayIcon::refresh()
{
    const MemorySnapshot reading = model_.snap().reading();
    const TrayIconArt art{
        reading.usedPercentRounded(),
        healthColor(reading.health()),
        symbolLigature(QStringLiteral("memorychip")),
        symbolFontFamily(),
    };
    if (art == shown_)
        return;
    shown_ = art;
    icon_.setIcon(trayIcon(art));
    icon_.setToolTip(tr("Lumora — %1% memory used").arg(art.percent));
}
