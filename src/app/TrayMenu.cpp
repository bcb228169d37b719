// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayMenu.h"

#include "AppMenu.h"

TrayMenu::TrayMenu(AppMenu& appMenu, QWidget* parent) : QMenu(parent)
{
    addAction(tr("Open Lumora"), this, &TrayMenu::openRequested);
    addSeparator();
    // The marks show the sources as they are now, whoever changed them.
    connect(this, &QMenu::aboutToShow, &appMenu, &AppMenu::refresh);
    for (MenuCommand* command : appMenu.commands()) {
        if (command->startsGroup())
            addSeparator();
        QAction* action = addAction(command->text());
        action->setCheckable(command->checkable());
        const auto showMark = [action, command] { action->setChecked(command->checked()); };
        showMark();
        connect(command, &MenuCommand::checkedChanged, action, showMark);
        // The action has flipped its own mark already; the command's is the one
        // that counts (a refused change keeps it).
        connect(action, &QAction::triggered, command, [command, showMark] {
            command->trigger();
            showMark();
        });
    }
}
