// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include "ui/shared/MenuCommand.h"

// Lumora's own menu, defined once: the tray's right-click menu and the main
// window's menu button both show these commands, so their marks always agree.
// "Start at Login" and "Warn When Memory Runs Low" are switches over their
// sources; "About Lumora" and "Quit Lumora" ask the application.
class AppMenu : public QObject {
    Q_OBJECT
public:
    AppMenu(MenuCommand::Switch startAtLogin, MenuCommand::Switch warnWhenMemoryRunsLow, QObject* parent = nullptr);

    // In the order the menus show them.
    const QList<MenuCommand*>& commands() const { return commands_; }
    // The same, as QML takes a list of objects.
    QList<QObject*> items() const;
    // Reads every mark again, as a menu does when it opens.
    void refresh();

signals:
    void aboutRequested();
    void quitRequested();

private:
    QList<MenuCommand*> commands_;
};
