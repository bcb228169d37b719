// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

class AppMenu;

// The tray icon's right-click menu, the Linux convention for a tray app's
// commands: "Open Lumora" first (with GNOME's AppIndicator extension a single
// click opens this menu, so opening the window must stay one step away), then
// Lumora's own menu.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    explicit TrayMenu(AppMenu& appMenu, QWidget* parent = nullptr);

signals:
    void openRequested();
};
