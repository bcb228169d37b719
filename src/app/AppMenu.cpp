// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppMenu.h"

#include <utility>

// Builds the commands once, in menu order, and hands the same objects to each caller, so a refresh
// reaches them all. The switches act through the functions passed in; the other two only emit a
// signal.
AppMenu::AppMenu(MenuCommand::Switch startAtLogin, MenuCommand::Switch warnWhenMemoryRunsLow, QObject* parent)
    : QObject(parent)
{
    commands_ = {
        new MenuCommand(tr("Start at Login"), std::move(startAtLogin), false, this),
        new MenuCommand(tr("Warn When Memory Runs Low"), std::move(warnWhenMemoryRunsLow), false, this),
        new MenuCommand(tr("About Lumora"), [this] { emit aboutRequested(); }, true, this),
        new MenuCommand(tr("Quit Lumora"), [this] { emit quitRequested(); }, false, this),
    };
}

QList<QObject*> AppMenu::items() const
{
    // Copies the pointers, not the commands.
    return {commands_.begin(), commands_.end()};
}

void AppMenu::refresh()
{
    for (MenuCommand* command : commands_)
        command->refresh();
}
