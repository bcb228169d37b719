// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

#include <optional>

#include "TrayIconArt.h"

class AppModel;

// The tray icon. It paints the model's used percentage in its health colour
// beside the memory-chip symbol, afresh only when that changes, and reports left
// clicks; a right click opens `menu`.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const AppModel& model, QMenu* menu, QObject* parent = nullptr);

    // Where the icon sits on screen; empty where the tray does not say.
    QRect geometry() const;

signals:
    void clicked();

private:
    void refresh();

    const AppModel& model_;
    std::optional<TrayIconArt> shown_;
    QSystemTrayIcon icon_;
};
